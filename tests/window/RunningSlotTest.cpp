// SPDX-License-Identifier: GPL-3.0-or-later
// How each running widget finds its number: the lowest free one, freed when
// its holder ends however it ends, and nothing taken through a runtime folder
// that is not the user's own.
#include "RunningSlot.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

class RunningSlotTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "running-slot.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Scratch = pattern;
        Runtime = Scratch / "runtime";
        fs::create_directory(Runtime);
        fs::permissions(Runtime, fs::perms::owner_all, fs::perm_options::replace);
        if (const char* before = std::getenv("XDG_RUNTIME_DIR"))
            Before = before;
        setenv("XDG_RUNTIME_DIR", Runtime.c_str(), 1);
    }
    void TearDown() override
    {
        if (Before)
            setenv("XDG_RUNTIME_DIR", Before->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(Scratch);
    }

    fs::path Scratch;
    fs::path Runtime;
    std::optional<std::string> Before;
};

TEST_F(RunningSlotTest, TakesTheLowestNumberNoOtherHolds)
{
    auto first = std::make_unique<RunningSlot>();
    auto second = std::make_unique<RunningSlot>();
    auto third = std::make_unique<RunningSlot>();
    EXPECT_EQ(first->Number(), 0);
    EXPECT_EQ(second->Number(), 1);
    EXPECT_EQ(third->Number(), 2);
    EXPECT_EQ(fs::status(Runtime / "zantrel").permissions(), fs::perms::owner_all);

    // The middle one ends: the next start takes its number, then the one after the last.
    second.reset();
    const RunningSlot again;
    EXPECT_EQ(again.Number(), 1);
    const RunningSlot fourth;
    EXPECT_EQ(fourth.Number(), 3);
    first.reset();
    const RunningSlot corner;
    EXPECT_EQ(corner.Number(), 0);
}

TEST_F(RunningSlotTest, KilledHoldersNumberIsFreed)
{
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const RunningSlot slot;
        const char number = static_cast<char>('0' + slot.Number());
        if (write(answer[1], &number, 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    close(answer[1]);
    char number = 0;
    ASSERT_EQ(read(answer[0], &number, 1), 1);
    close(answer[0]);
    EXPECT_EQ(number, '0');
    {
        const RunningSlot beside;
        EXPECT_EQ(beside.Number(), 1) << "the running holder's number was taken again";
    }

    // Killed, with no chance to clean up: its number is free.
    ASSERT_EQ(kill(holder, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    const RunningSlot after;
    EXPECT_EQ(after.Number(), 0);
}

TEST_F(RunningSlotTest, ProgramStartedByTheHolderDoesNotKeepItsNumber)
{
    auto slot = std::make_unique<RunningSlot>();
    ASSERT_EQ(slot->Number(), 0);
    // A program the widget starts, as a sound server on demand, outlives it.
    pid_t child = 0;
    char sleep[] = "sleep";
    char seconds[] = "60";
    char* arguments[] = { sleep, seconds, nullptr };
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, arguments, environ), 0);
    slot.reset();
    const RunningSlot next;
    EXPECT_EQ(next.Number(), 0) << "the started program holds the ended widget's number";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

void MakeFile(const fs::path& path)
{
    const int file = creat(path.c_str(), 0600);
    ASSERT_GE(file, 0);
    close(file);
}

// A runtime folder that is not the user's own: number 0 and nothing held (so
// a second start gets 0 too), nothing made or locked through a link.
struct UnsafeRuntime {
    const char* Name;
    std::function<void(const fs::path& runtime, const fs::path& elsewhere)> Prepare;
    bool NeedsRoot = false;
};

TEST_F(RunningSlotTest, RuntimeFolderNotTheUsersOwnHoldsNothing)
{
    constexpr uid_t someoneElse = 65534;
    const auto mode = [](const fs::path& path, fs::perms perms) {
        fs::permissions(path, perms, fs::perm_options::replace);
    };
    const std::vector<UnsafeRuntime> cases {
        { "unset", [](auto&, auto&) { unsetenv("XDG_RUNTIME_DIR"); } },
        { "relative",
            [](auto& runtime, auto&) { setenv("XDG_RUNTIME_DIR", fs::relative(runtime).c_str(), 1); } },
        { "missing", [](auto& runtime, auto&) { fs::remove(runtime); } },
        { "runtime open to others",
            [&](auto& runtime, auto&) { mode(runtime, fs::perms::owner_all | fs::perms::others_exec); } },
        { "runtime a symbolic link",
            [](auto& runtime, auto& elsewhere) {
                fs::remove(runtime);
                fs::create_directory_symlink(elsewhere, runtime);
            } },
        { "runtime someone else's",
            [](auto& runtime, auto&) { ASSERT_EQ(chown(runtime.c_str(), someoneElse, someoneElse), 0); },
            true },
        { "program folder a symbolic link",
            [](auto& runtime, auto& elsewhere) {
                fs::create_directory_symlink(elsewhere, runtime / "zantrel");
            } },
        { "program folder open to others",
            [&](auto& runtime, auto&) {
                fs::create_directory(runtime / "zantrel");
                mode(runtime / "zantrel", fs::perms::all);
            } },
        { "program folder a file", [](auto& runtime, auto&) { MakeFile(runtime / "zantrel"); } },
        { "program folder someone else's",
            [&](auto& runtime, auto&) {
                fs::create_directory(runtime / "zantrel");
                mode(runtime / "zantrel", fs::perms::owner_all);
                ASSERT_EQ(chown((runtime / "zantrel").c_str(), someoneElse, someoneElse), 0);
            },
            true },
        { "slot a symbolic link",
            [&](auto& runtime, auto& elsewhere) {
                fs::create_directory(runtime / "zantrel");
                mode(runtime / "zantrel", fs::perms::owner_all);
                fs::create_symlink(elsewhere / "slot-0", runtime / "zantrel" / "slot-0");
            } },
        { "slot someone else's",
            [&](auto& runtime, auto&) {
                fs::create_directory(runtime / "zantrel");
                mode(runtime / "zantrel", fs::perms::owner_all);
                MakeFile(runtime / "zantrel" / "slot-0");
                ASSERT_EQ(chown((runtime / "zantrel" / "slot-0").c_str(), someoneElse, someoneElse), 0);
            },
            true },
    };
    for (const UnsafeRuntime& unsafe : cases) {
        SCOPED_TRACE(unsafe.Name);
        if (unsafe.NeedsRoot && geteuid() != 0)
            continue;
        fs::remove_all(Runtime);
        fs::create_directory(Runtime);
        mode(Runtime, fs::perms::owner_all);
        const fs::path elsewhere = Scratch / "elsewhere";
        fs::remove_all(elsewhere);
        fs::create_directory(elsewhere);
        mode(elsewhere, fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", Runtime.c_str(), 1);
        unsafe.Prepare(Runtime, elsewhere);

        const RunningSlot first;
        const RunningSlot second;
        EXPECT_EQ(first.Number(), 0);
        EXPECT_EQ(second.Number(), 0) << "a number was held";
        EXPECT_TRUE(fs::is_empty(elsewhere)) << "something was made through a link";
    }
}

} // namespace
