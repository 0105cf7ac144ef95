#pragma once

// Registers what assistive tools (screen readers, automation over AT-SPI) meet of
// the widget: its window, holding only the controls in reading order; each
// control with a handler as a push button named by what it does, whose press
// action does what a left click does; and the time text, a label whose name is
// the time shown. The skins and the pressed overlays only decorate, and stay
// out of the tree. The window calls it first thing: the toolkit keeps the
// first interface it makes for each widget.
void InstallAccessibleControls();
