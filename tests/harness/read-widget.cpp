// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a running widget from outside its process, through the accessibility
// bus (AT-SPI), and presses its controls there. Qt 6.4 does not publish object
// names, so the time text is told apart as the label reading HH:MM:SS.
//
//   read-widget [--pid PID | --app NAME] [--time] [--wait-for TEXT] [--wait-active] [--tree] [--press
//   NAME...]
//   [--timeout SECONDS]
//
// Without options it prints one line per text the program's first window
// shows, "X Y WIDTH HEIGHT TEXT" in pixels relative to that window: the names
// of its shown labels and the text that its shown push buttons give through
// the text interface. --time prints only the time text. --wait-for polls until
// the time text is TEXT. --tree prints the window's whole tree, one node a
// line, indented by depth: "ROLE \"NAME\" X Y WIDTH HEIGHT", then "text=..."
// when it gives a text, "actions=..." when it has any, and "hidden" when it is
// not showing. --press NAME does the press action of the push button named
// NAME, once each time it is given, in order. --wait-active polls until the
// window is the active one, which the toolkit learns only from the desktop
// (a Wayland compositor activates a window once it has mapped it), and then
// prints "active". It waits up to --timeout seconds
// (default 10) for the program to show its window. Exit status: 0 done, 1 not
// found or timed out, 2 bad usage.

#include <atspi/atspi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Options {
    std::optional<int> pid;
    std::string app = "zantrel";
    bool timeOnly = false;
    std::optional<std::string> waitFor;
    bool tree = false;
    bool waitActive = false;
    std::vector<std::string> presses;
    double timeoutSeconds = 10;
};

struct Label {
    int x, y, width, height;
    std::string text;
};

// Owns one GObject reference.
template <typename T> class Ref {
public:
    explicit Ref(T* object = nullptr)
        : object_(object)
    {
    }
    Ref(Ref&& other) noexcept
        : object_(std::exchange(other.object_, nullptr))
    {
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref()
    {
        if (object_ != nullptr)
            g_object_unref(object_);
    }
    T* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_;
};

std::string takeString(gchar* text)
{
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

std::optional<AtspiRect> screenExtents(AtspiAccessible* object)
{
    Ref<AtspiComponent> component(atspi_accessible_get_component_iface(object));
    if (!component)
        return std::nullopt;
    AtspiRect* rect = atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_SCREEN, nullptr);
    if (rect == nullptr)
        return std::nullopt;
    AtspiRect result = *rect;
    g_free(rect);
    return result;
}

bool hasState(AtspiAccessible* object, AtspiStateType state)
{
    Ref<AtspiStateSet> states(atspi_accessible_get_state_set(object));
    return states && atspi_state_set_contains(states.get(), state);
}

bool isShowing(AtspiAccessible* object) { return hasState(object, ATSPI_STATE_SHOWING); }

// The text a node gives through the text interface, if it has one.
std::optional<std::string> shownText(AtspiAccessible* object)
{
    Ref<AtspiText> text(atspi_accessible_get_text_iface(object));
    if (!text)
        return std::nullopt;
    // To the end of the text, in one call.
    return takeString(atspi_text_get_text(text.get(), 0, -1, nullptr));
}

// The role, named from the role the node reports rather than by AT-SPI's own
// wording, which changes between releases (2.56 calls a push button "button").
std::string roleName(AtspiAccessible* object)
{
    switch (atspi_accessible_get_role(object, nullptr)) {
    case ATSPI_ROLE_FRAME:
        return "frame";
    case ATSPI_ROLE_LABEL:
        return "label";
    case ATSPI_ROLE_PUSH_BUTTON:
        return "push button";
    default:
        return takeString(atspi_accessible_get_role_name(object, nullptr));
    }
}

std::vector<std::string> actionNames(AtspiAccessible* object)
{
    std::vector<std::string> names;
    Ref<AtspiAction> action(atspi_accessible_get_action_iface(object));
    if (!action)
        return names;
    const int count = atspi_action_get_n_actions(action.get(), nullptr);
    for (int i = 0; i < count; ++i)
        names.push_back(takeString(atspi_action_get_action_name(action.get(), i, nullptr)));
    return names;
}

// Calls visit(node, depth) for every node below object, depth first, in order.
template <typename Visit> void walk(AtspiAccessible* object, Visit&& visit, int depth = 0)
{
    const int count = atspi_accessible_get_child_count(object, nullptr);
    for (int i = 0; i < count; ++i) {
        Ref<AtspiAccessible> child(atspi_accessible_get_child_at_index(object, i, nullptr));
        if (!child)
            continue;
        visit(child.get(), depth);
        if (depth < 8)
            walk(child.get(), visit, depth + 1);
    }
}

// The shown texts below the window: the labels' and, with buttons, the push
// buttons'. Every read is a call to the program, so a node is read no further
// than it needs to be.
void collectLabels(AtspiAccessible* window, const AtspiRect& origin, bool buttons, std::vector<Label>& labels)
{
    walk(window, [&](AtspiAccessible* node, int) {
        const AtspiRole role = atspi_accessible_get_role(node, nullptr);
        const bool label = role == ATSPI_ROLE_LABEL;
        if (!(label || (buttons && role == ATSPI_ROLE_PUSH_BUTTON)) || !isShowing(node))
            return;
        // Labels that show a picture rather than text have no name.
        std::optional<std::string> text
            = label ? takeString(atspi_accessible_get_name(node, nullptr)) : shownText(node);
        if (!text || text->empty())
            return;
        if (const auto rect = screenExtents(node))
            labels.push_back(
                { rect->x - origin.x, rect->y - origin.y, rect->width, rect->height, std::move(*text) });
    });
}

void printTree(AtspiAccessible* window, const AtspiRect& origin)
{
    const auto line = [&](AtspiAccessible* node, int depth) {
        const std::string name = takeString(atspi_accessible_get_name(node, nullptr));
        std::printf("%*s%s \"%s\"", depth * 2, "", roleName(node).c_str(), name.c_str());
        if (const auto rect = screenExtents(node))
            std::printf(" %d %d %d %d", rect->x - origin.x, rect->y - origin.y, rect->width, rect->height);
        if (const auto text = shownText(node))
            std::printf(" text=%s", text->c_str());
        const std::vector<std::string> actions = actionNames(node);
        for (std::size_t i = 0; i < actions.size(); ++i)
            std::printf("%s%s", i == 0 ? " actions=" : ",", actions[i].c_str());
        if (!isShowing(node))
            std::printf(" hidden");
        std::printf("\n");
    };
    line(window, 0);
    walk(window, line, 1);
}

// Does the press action of the push button named name; false if there is none.
bool press(AtspiAccessible* window, const std::string& name)
{
    bool pressed = false;
    walk(window, [&](AtspiAccessible* node, int) {
        if (pressed || atspi_accessible_get_role(node, nullptr) != ATSPI_ROLE_PUSH_BUTTON
            || takeString(atspi_accessible_get_name(node, nullptr)) != name)
            return;
        Ref<AtspiAction> action(atspi_accessible_get_action_iface(node));
        const std::vector<std::string> actions = actionNames(node);
        for (std::size_t i = 0; i < actions.size() && !pressed; ++i)
            if (g_ascii_strcasecmp(actions[i].c_str(), "press") == 0)
                pressed = atspi_action_do_action(action.get(), static_cast<int>(i), nullptr);
    });
    return pressed;
}

bool isWanted(AtspiAccessible* application, const Options& options)
{
    if (options.pid)
        return static_cast<int>(atspi_accessible_get_process_id(application, nullptr)) == *options.pid;
    const std::string name = takeString(atspi_accessible_get_name(application, nullptr));
    return g_ascii_strcasecmp(name.c_str(), options.app.c_str()) == 0;
}

struct Window {
    Ref<AtspiAccessible> node;
    AtspiRect origin;
    std::vector<Label> labels;
};

// The first shown window of the wanted program that shows any text, with its
// shown texts (the push buttons' too, with buttons).
std::optional<Window> findWindow(const Options& options, bool buttons)
{
    Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
    if (!desktop)
        return std::nullopt;
    const int applications = atspi_accessible_get_child_count(desktop.get(), nullptr);
    for (int a = 0; a < applications; ++a) {
        Ref<AtspiAccessible> application(atspi_accessible_get_child_at_index(desktop.get(), a, nullptr));
        if (!application || !isWanted(application.get(), options))
            continue;
        // Read every value afresh from the program: the texts change while we poll.
        atspi_accessible_set_cache_mask(application.get(), ATSPI_CACHE_NONE);
        atspi_accessible_clear_cache(application.get());
        const int windows = atspi_accessible_get_child_count(application.get(), nullptr);
        for (int w = 0; w < windows; ++w) {
            AtspiAccessible* window = atspi_accessible_get_child_at_index(application.get(), w, nullptr);
            Window found { Ref<AtspiAccessible>(window), {}, {} };
            if (window == nullptr || !isShowing(window))
                continue;
            const auto origin = screenExtents(window);
            if (!origin)
                continue;
            collectLabels(window, *origin, buttons, found.labels);
            if (found.labels.empty())
                continue;
            found.origin = *origin;
            return found;
        }
    }
    return std::nullopt;
}

std::optional<std::string> timeText(const std::vector<Label>& labels)
{
    static const std::regex clock("[0-9]{2}:[0-9]{2}:[0-9]{2}");
    for (const Label& label : labels)
        if (std::regex_match(label.text, clock))
            return label.text;
    return std::nullopt;
}

[[noreturn]] void usage()
{
    std::fputs(
        "usage: read-widget [--pid PID | --app NAME] [--time] [--wait-for TEXT] [--wait-active] [--tree] "
        "[--press NAME...] [--timeout SECONDS]\n",
        stderr);
    std::exit(2);
}

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&]() -> const char* {
            if (i + 1 >= argc)
                usage();
            return argv[++i];
        };
        char* end = nullptr;
        if (arg == "--pid") {
            const long pid = std::strtol(value(), &end, 10);
            if (*end != '\0' || pid <= 0)
                usage();
            options.pid = static_cast<int>(pid);
        } else if (arg == "--app") {
            options.app = value();
        } else if (arg == "--time") {
            options.timeOnly = true;
        } else if (arg == "--wait-for") {
            options.waitFor = value();
            options.timeOnly = true;
        } else if (arg == "--wait-active") {
            options.waitActive = true;
        } else if (arg == "--tree") {
            options.tree = true;
        } else if (arg == "--press") {
            options.presses.emplace_back(value());
        } else if (arg == "--timeout") {
            options.timeoutSeconds = std::strtod(value(), &end);
            if (*end != '\0' || !(options.timeoutSeconds >= 0))
                usage();
        } else {
            usage();
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    if (atspi_init() < 0) {
        std::fputs("read-widget: cannot reach the accessibility bus\n", stderr);
        return 1;
    }
    const auto deadline = std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(options.timeoutSeconds));
    std::optional<std::string> lastTime;
    for (;;) {
        if (options.waitActive) {
            const auto window = findWindow(options, false);
            if (window) {
                // Read afresh each time, not from what an earlier poll cached.
                atspi_accessible_clear_cache(window->node.get());
                if (hasState(window->node.get(), ATSPI_STATE_ACTIVE)) {
                    std::puts("active");
                    return 0;
                }
            }
        } else if (options.tree || !options.presses.empty()) {
            const auto window = findWindow(options, false);
            if (window) {
                for (const std::string& name : options.presses)
                    if (!press(window->node.get(), name)) {
                        std::fprintf(stderr, "read-widget: no push button \"%s\" to press\n", name.c_str());
                        return 1;
                    }
                if (options.tree)
                    printTree(window->node.get(), window->origin);
                return 0;
            }
        } else {
            // The time text is a label: polling for it reads no buttons.
            auto window = findWindow(options, !options.timeOnly);
            const std::vector<Label> labels = window ? std::move(window->labels) : std::vector<Label> {};
            const auto time = timeText(labels);
            if (time)
                lastTime = time;
            const bool done = options.waitFor ? time == options.waitFor
                : options.timeOnly            ? time.has_value()
                                              : !labels.empty();
            if (done) {
                if (options.timeOnly) {
                    std::printf("%s\n", time->c_str());
                } else {
                    for (const Label& label : labels)
                        std::printf("%d %d %d %d %s\n", label.x, label.y, label.width, label.height,
                            label.text.c_str());
                }
                return 0;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (options.waitActive)
        std::fputs("read-widget: the window did not become active\n", stderr);
    else if (options.waitFor)
        std::fprintf(stderr, "read-widget: time text is \"%s\", not \"%s\"\n", lastTime.value_or("").c_str(),
            options.waitFor->c_str());
    else
        std::fputs("read-widget: no shown labels found\n", stderr);
    return 1;
}
