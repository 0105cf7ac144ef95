#include "FreeArea.h"

#include "X11Atom.h"

#include <QGuiApplication>
#include <QtMath>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The 32-bit values of a window's property of the given type; none without it.
std::vector<uint32_t> Values(
    xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return { values, values + xcb_get_property_value_length(reply.get()) / 4 };
}

// What a window reserves along the X screen's left, right, top and bottom
// edges, in that order: _NET_WM_STRUT_PARTIAL, or the older _NET_WM_STRUT
// along whole edges. Empty rectangles where it reserves nothing.
std::vector<QRect> Reserved(
    xcb_connection_t* connection, xcb_window_t window, QSize root, xcb_atom_t partialStrut, xcb_atom_t strut)
{
    std::vector<uint32_t> values = Values(connection, window, partialStrut, XCB_ATOM_CARDINAL);
    if (values.size() < 12) {
        values = Values(connection, window, strut, XCB_ATOM_CARDINAL);
        if (values.size() < 4)
            return {};
        const auto bottom = static_cast<uint32_t>(root.height() - 1);
        const auto right = static_cast<uint32_t>(root.width() - 1);
        values.resize(4);
        values.insert(values.end(), { 0, bottom, 0, bottom, 0, right, 0, right });
    }
    std::vector<int> s(values.begin(), values.begin() + 12);
    return {
        QRect(QPoint(0, s[4]), QPoint(s[0] - 1, s[5])),
        QRect(QPoint(root.width() - s[1], s[6]), QPoint(root.width() - 1, s[7])),
        QRect(QPoint(s[8], 0), QPoint(s[9], s[2] - 1)),
        QRect(QPoint(s[10], root.height() - s[3]), QPoint(s[11], root.height() - 1)),
    };
}

} // namespace

QRect FreeArea(const QScreen& screen)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return screen.availableGeometry();
    // With more than one monitor the toolkit's available area is no monitor's
    // own: the panels' reservations below tell each monitor's share.
    const QRect available
        = QGuiApplication::screens().size() == 1 ? screen.availableGeometry() : screen.geometry();
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const QSize rootSize(root->width_in_pixels, root->height_in_pixels);

    // The screen in the X server's pixels: the toolkit scales a screen's size,
    // not its place.
    const qreal ratio = screen.devicePixelRatio();
    const QRect whole(screen.geometry().topLeft(), screen.geometry().size() * ratio);
    QRect free = whole;
    const xcb_atom_t clientList = X11Atom(connection, "_NET_CLIENT_LIST");
    const xcb_atom_t partialStrut = X11Atom(connection, "_NET_WM_STRUT_PARTIAL");
    const xcb_atom_t strut = X11Atom(connection, "_NET_WM_STRUT");
    for (const uint32_t window : Values(connection, root->root, clientList, XCB_ATOM_WINDOW)) {
        const std::vector<QRect> edges = Reserved(connection, window, rootSize, partialStrut, strut);
        if (edges.empty())
            continue;
        // Each reserved edge that reaches the screen cuts it from that side.
        if (edges[0].intersects(whole))
            free.setLeft(std::max(free.left(), edges[0].right() + 1));
        if (edges[1].intersects(whole))
            free.setRight(std::min(free.right(), edges[1].left() - 1));
        if (edges[2].intersects(whole))
            free.setTop(std::max(free.top(), edges[2].bottom() + 1));
        if (edges[3].intersects(whole))
            free.setBottom(std::min(free.bottom(), edges[3].top() - 1));
    }
    const auto logical = [ratio](int pixels) { return qCeil(pixels / ratio); };
    return available
        & screen.geometry().adjusted(logical(free.left() - whole.left()), logical(free.top() - whole.top()),
            -logical(whole.right() - free.right()), -logical(whole.bottom() - free.bottom()));
}
