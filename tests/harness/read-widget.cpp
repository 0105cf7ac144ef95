// Reads the texts a running widget shows, from outside its process, through
// the accessibility bus (AT-SPI). Qt exposes every shown QLabel as an
// accessible "label" whose name is its text; Qt 6.4 does not publish object
// names, so the time text is told apart as the label reading HH:MM:SS.
//
//   read-widget [--pid PID | --app NAME] [--time] [--wait-for TEXT] [--timeout SECONDS]
//
// Without --time it prints one line per shown text label of the program's first
// window: "X Y WIDTH HEIGHT TEXT", in pixels relative to that window.
// --time prints only the time text. --wait-for polls until the time text is
// TEXT. It waits up to --timeout seconds (default 10) for the program to show
// its labels. Exit status: 0 done, 1 not found or timed out, 2 bad usage.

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

bool isShowing(AtspiAccessible* object)
{
    Ref<AtspiStateSet> states(atspi_accessible_get_state_set(object));
    return states && atspi_state_set_contains(states.get(), ATSPI_STATE_SHOWING);
}

void collectLabels(AtspiAccessible* object, const AtspiRect& window, std::vector<Label>& labels, int depth)
{
    const int count = atspi_accessible_get_child_count(object, nullptr);
    for (int i = 0; i < count; ++i) {
        Ref<AtspiAccessible> child(atspi_accessible_get_child_at_index(object, i, nullptr));
        if (!child || !isShowing(child.get()))
            continue;
        if (atspi_accessible_get_role(child.get(), nullptr) == ATSPI_ROLE_LABEL) {
            // Labels that show a picture rather than text have no name.
            std::string text = takeString(atspi_accessible_get_name(child.get(), nullptr));
            const auto rect = screenExtents(child.get());
            if (rect && !text.empty())
                labels.push_back(
                    { rect->x - window.x, rect->y - window.y, rect->width, rect->height, std::move(text) });
        }
        if (depth < 8)
            collectLabels(child.get(), window, labels, depth + 1);
    }
}

bool isWanted(AtspiAccessible* application, const Options& options)
{
    if (options.pid)
        return static_cast<int>(atspi_accessible_get_process_id(application, nullptr)) == *options.pid;
    const std::string name = takeString(atspi_accessible_get_name(application, nullptr));
    return g_ascii_strcasecmp(name.c_str(), options.app.c_str()) == 0;
}

// The shown labels of the first window of the wanted program that has any.
std::vector<Label> readLabels(const Options& options)
{
    Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
    if (!desktop)
        return {};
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
            Ref<AtspiAccessible> window(atspi_accessible_get_child_at_index(application.get(), w, nullptr));
            if (!window || !isShowing(window.get()))
                continue;
            const auto origin = screenExtents(window.get());
            if (!origin)
                continue;
            std::vector<Label> labels;
            collectLabels(window.get(), *origin, labels, 0);
            if (!labels.empty())
                return labels;
        }
    }
    return {};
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
    std::fputs("usage: read-widget [--pid PID | --app NAME] [--time] [--wait-for TEXT] [--timeout SECONDS]\n",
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
        const std::vector<Label> labels = readLabels(options);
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
                    std::printf(
                        "%d %d %d %d %s\n", label.x, label.y, label.width, label.height, label.text.c_str());
            }
            return 0;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (options.waitFor)
        std::fprintf(stderr, "read-widget: time text is \"%s\", not \"%s\"\n", lastTime.value_or("").c_str(),
            options.waitFor->c_str());
    else
        std::fputs("read-widget: no shown labels found\n", stderr);
    return 1;
}
