// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArrowTables.h"
#include "Painters.h"

#include <span>

namespace {

int PictureRow(ArrowDirection direction, int upRow)
{
    return direction == ArrowDirection::Up ? upRow : ArrowHeight - 1 - upRow;
}

void PaintSpans(Picture& picture, ArrowDirection direction, std::span<const RowSpan> spans, Rgb colour)
{
    for (const RowSpan& span : spans)
        picture.SetSpan(PictureRow(direction, span.Row), span.First, span.Last, colour);
}

} // namespace

Picture PaintArrow(ArrowDirection direction)
{
    Picture picture(ArrowWidth, ArrowHeight, Lime);
    PaintSpans(picture, direction, ArrowTriangle, White);
    return picture;
}

Picture PaintPressedArrow(ArrowDirection direction)
{
    Picture picture = PaintArrow(direction);
    PaintSpans(picture, direction, PressedRim, Red);
    return picture;
}
