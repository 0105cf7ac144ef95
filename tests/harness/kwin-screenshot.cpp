// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what a KWin Wayland session's screen shows in a rectangle, windows of
// every kind included, where no X client can read it: through KWin's
// screenshot service, which KWin offers only to a program whose desktop file
// asks for it (kwin-wayland-session.sh --trust). One line per pixel, as the
// tests' other screenshots: X Y RED GREEN BLUE, X and Y from the rectangle's
// top-left corner.
//
//   kwin-screenshot X Y WIDTH HEIGHT
//
// Exits with 3 where the session has no screenshot service at all: KWin 6
// offers it only with OpenGL compositing, which its virtual backend has only
// on a GPU's render node.
#include <gio/gio.h>
#include <gio/gunixfdlist.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// QImage's 32-bit formats, which KWin hands out: RGB32, ARGB32 and
// ARGB32_Premultiplied, each pixel 0xAARRGGBB in the machine's byte order.
constexpr int NoService = 3;

bool Is32BitRgb(guint32 format) { return format >= 4 && format <= 6; }

uint32_t Unsigned(GVariant* results, const char* key)
{
    guint32 value = 0;
    g_variant_lookup(results, key, "u", &value);
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: kwin-screenshot X Y WIDTH HEIGHT\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "kwin-screenshot: the rectangle is empty\n");
        return 2;
    }
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        std::fprintf(stderr, "kwin-screenshot: no session bus: %s\n", error->message);
        g_error_free(error);
        return 1;
    }
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        std::perror("kwin-screenshot: pipe");
        return 1;
    }
    // The list owns the writing end from here on; KWin gets a copy of it.
    GUnixFDList* fds = g_unix_fd_list_new_from_array(&pipeEnds[1], 1);
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&options, "{sv}", "include-cursor", g_variant_new_boolean(FALSE));
    g_variant_builder_add(&options, "{sv}", "native-resolution", g_variant_new_boolean(TRUE));
    GVariant* reply = g_dbus_connection_call_with_unix_fd_list_sync(bus, "org.kde.KWin.ScreenShot2",
        "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureArea",
        g_variant_new("(iiuua{sv}h)", x, y, width, height, &options, 0), G_VARIANT_TYPE("(a{sv})"),
        G_DBUS_CALL_FLAGS_NONE, 10000, fds, nullptr, nullptr, &error);
    g_object_unref(fds);
    if (!reply) {
        std::fprintf(stderr, "kwin-screenshot: CaptureArea: %s\n", error->message);
        const bool noService = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN);
        g_error_free(error);
        return noService ? NoService : 1;
    }
    GVariant* results = g_variant_get_child_value(reply, 0);
    const uint32_t imageWidth = Unsigned(results, "width"), imageHeight = Unsigned(results, "height");
    const uint32_t stride = Unsigned(results, "stride"), format = Unsigned(results, "format");
    g_variant_unref(results);
    g_variant_unref(reply);
    if (!Is32BitRgb(format) || stride < imageWidth * 4) {
        std::fprintf(
            stderr, "kwin-screenshot: an image of format %u, stride %u: not 32-bit RGB\n", format, stride);
        return 1;
    }

    // KWin writes the image once it has answered.
    std::vector<unsigned char> image;
    unsigned char buffer[65536];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        image.insert(image.end(), buffer, buffer + got);
    close(pipeEnds[0]);
    if (image.size() < static_cast<size_t>(stride) * imageHeight) {
        std::fprintf(
            stderr, "kwin-screenshot: %zu bytes read, expected %u\n", image.size(), stride * imageHeight);
        return 1;
    }
    for (uint32_t row = 0; row < imageHeight; ++row) {
        for (uint32_t column = 0; column < imageWidth; ++column) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, &image[row * stride + column * 4], sizeof pixel);
            std::printf("%u %u %u %u %u\n", column, row, pixel >> 16 & 0xff, pixel >> 8 & 0xff, pixel & 0xff);
        }
    }
    g_object_unref(bus);
    return 0;
}
