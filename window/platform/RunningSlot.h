// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// This widget's number among the user's running widgets: the lowest one that
// no other holds, taken at start and held until the process ends. Each number
// is an exclusive lock on its own file, $XDG_RUNTIME_DIR/zantrel/slot-N; the
// kernel lets go of a lock when its holder ends, however it ends, so a widget
// that crashed frees its number as one that was closed does. Where the runtime
// folder is missing or not the user's own (owned by someone else, open to
// others, or a symbolic link), the widget takes number 0 and holds nothing.
class RunningSlot {
public:
    RunningSlot();
    ~RunningSlot();
    RunningSlot(const RunningSlot&) = delete;
    RunningSlot& operator=(const RunningSlot&) = delete;

    int Number() const { return Slot; }

private:
    int Slot = 0;
    // The locked file; -1 while nothing is held.
    int Lock = -1;
};
