// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunningSlot.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// More widgets than anyone runs at once; past them the widget takes number 0.
constexpr int MostSlots = 256;

// Whether an open file is the user's own: of the kind asked for, owned by the
// user, and, for a folder, closed to everyone else.
bool OwnFile(int file, mode_t kind)
{
    struct stat status {};
    if (fstat(file, &status) != 0 || (status.st_mode & S_IFMT) != kind || status.st_uid != geteuid())
        return false;
    return kind != S_IFDIR || (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Opens a folder, never through a symbolic link, if it is the user's own; -1
// otherwise.
int OpenOwnFolder(int at, const char* path)
{
    const int folder = openat(at, path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0 && !OwnFile(folder, S_IFDIR)) {
        close(folder);
        return -1;
    }
    return folder;
}

// The program's own folder in the user's runtime folder, made if missing; -1
// where either is not the user's own.
int SlotFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/')
        return -1;
    const int runtimeFolder = OpenOwnFolder(AT_FDCWD, runtime);
    if (runtimeFolder < 0)
        return -1;
    if (mkdirat(runtimeFolder, "zantrel", 0700) != 0 && errno != EEXIST) {
        close(runtimeFolder);
        return -1;
    }
    const int folder = OpenOwnFolder(runtimeFolder, "zantrel");
    close(runtimeFolder);
    return folder;
}

} // namespace

RunningSlot::RunningSlot()
{
    const int folder = SlotFolder();
    if (folder < 0)
        return;
    for (int slot = 0; slot < MostSlots; ++slot) {
        // Close-on-exec: a child process, such as a sound server started on
        // demand, must not go on holding the lock after the widget ends.
        const std::string name = "slot-" + std::to_string(slot);
        const int file = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file < 0 || !OwnFile(file, S_IFREG)) {
            if (file >= 0)
                close(file);
            break;
        }
        if (flock(file, LOCK_EX | LOCK_NB) == 0) {
            Slot = slot;
            Lock = file;
            break;
        }
        const bool held = errno == EWOULDBLOCK;
        close(file);
        // Another widget's: on to the next.
        if (!held)
            break;
    }
    close(folder);
}

RunningSlot::~RunningSlot()
{
    if (Lock >= 0)
        close(Lock);
}
