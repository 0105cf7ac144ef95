// SPDX-License-Identifier: GPL-3.0-or-later
#include "FreeArea.h"

#include "X11Server.h"

#include <QGuiApplication>
#include <QtMath>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The 32-bit values of a property reply of the given type; none without it.
std::vector<uint32_t> Values(xcb_get_property_reply_t* reply, xcb_atom_t type)
{
    const X11Reply<xcb_get_property_reply_t> owned(reply, &std::free);
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    return { values, values + xcb_get_property_value_length(reply) / 4 };
}

xcb_get_property_cookie_t AskValues(
    xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    return xcb_get_property(connection, 0, window, property, type, 0, 1024);
}

// Every window that the screen shows, at any depth: a panel need not be a
// child of the root, nor on the window manager's client list (i3 holds its
// bar inside a frame of its own). A window that is not viewable hides all it
// holds. One round trip for each level of the tree.
std::vector<xcb_window_t> ViewableWindows(xcb_connection_t* connection, xcb_window_t root)
{
    std::vector<xcb_window_t> viewable;
    std::vector<xcb_window_t> level { root };
    while (!level.empty()) {
        std::vector<xcb_query_tree_cookie_t> trees;
        for (const xcb_window_t window : level)
            trees.push_back(xcb_query_tree(connection, window));
        std::vector<xcb_window_t> children;
        for (const xcb_query_tree_cookie_t cookie : trees) {
            const X11Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(connection, cookie, nullptr), &std::free);
            if (!tree)
                continue;
            const xcb_window_t* first = xcb_query_tree_children(tree.get());
            children.insert(children.end(), first, first + xcb_query_tree_children_length(tree.get()));
        }
        std::vector<xcb_get_window_attributes_cookie_t> attributes;
        for (const xcb_window_t window : children)
            attributes.push_back(xcb_get_window_attributes(connection, window));
        level.clear();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const X11Reply<xcb_get_window_attributes_reply_t> reply(
                xcb_get_window_attributes_reply(connection, attributes[i], nullptr), &std::free);
            if (reply && reply->map_state == XCB_MAP_STATE_VIEWABLE)
                level.push_back(children[i]);
        }
        viewable.insert(viewable.end(), level.begin(), level.end());
    }
    return viewable;
}

// What a window reserves along the X screen's left, right, top and bottom
// edges, in that order, from its _NET_WM_STRUT_PARTIAL values, or else from
// the older _NET_WM_STRUT ones along whole edges. Empty rectangles where it
// reserves nothing; none at all without either property.
std::vector<QRect> Reserved(std::vector<uint32_t> partial, std::vector<uint32_t> whole, QSize root)
{
    std::vector<uint32_t> values = std::move(partial);
    if (values.size() < 12) {
        values = std::move(whole);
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

// The reserved edges of every window that may hold a panel: each one the
// screen shows, and each one on the window manager's client list.
std::vector<std::vector<QRect>> ReservedEdges(xcb_connection_t* connection, const xcb_screen_t& root)
{
    const xcb_atom_t clientList = X11Atom(connection, "_NET_CLIENT_LIST");
    const xcb_atom_t partialStrut = X11Atom(connection, "_NET_WM_STRUT_PARTIAL");
    const xcb_atom_t strut = X11Atom(connection, "_NET_WM_STRUT");
    std::vector<xcb_window_t> windows
        = Values(xcb_get_property_reply(
                     connection, AskValues(connection, root.root, clientList, XCB_ATOM_WINDOW), nullptr),
            XCB_ATOM_WINDOW);
    const std::vector<xcb_window_t> viewable = ViewableWindows(connection, root.root);
    windows.insert(windows.end(), viewable.begin(), viewable.end());
    std::sort(windows.begin(), windows.end());
    windows.erase(std::unique(windows.begin(), windows.end()), windows.end());

    // All the questions first, then all the answers: one round trip.
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> asked;
    for (const xcb_window_t window : windows)
        asked.emplace_back(AskValues(connection, window, partialStrut, XCB_ATOM_CARDINAL),
            AskValues(connection, window, strut, XCB_ATOM_CARDINAL));
    const QSize rootSize(root.width_in_pixels, root.height_in_pixels);
    std::vector<std::vector<QRect>> edges;
    for (const auto& [partial, whole] : asked) {
        std::vector<uint32_t> partialValues
            = Values(xcb_get_property_reply(connection, partial, nullptr), XCB_ATOM_CARDINAL);
        std::vector<uint32_t> wholeValues
            = Values(xcb_get_property_reply(connection, whole, nullptr), XCB_ATOM_CARDINAL);
        std::vector<QRect> reserved = Reserved(std::move(partialValues), std::move(wholeValues), rootSize);
        if (!reserved.empty())
            edges.push_back(std::move(reserved));
    }
    return edges;
}

} // namespace

QRect FreeArea(const QScreen& screen)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return screen.availableGeometry();
    // With more than one monitor the toolkit's available area is no monitor's
    // own: the panels' reservations below tell each monitor's share.
    const QRect available
        = QGuiApplication::screens().size() == 1 ? screen.availableGeometry() : screen.geometry();
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;

    // The screen in the X server's pixels: the toolkit scales a screen's size,
    // not its place.
    const qreal ratio = screen.devicePixelRatio();
    const QRect whole(screen.geometry().topLeft(), screen.geometry().size() * ratio);
    QRect free = whole;
    for (const std::vector<QRect>& edges : ReservedEdges(connection, *root)) {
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
