/*
 * Sets the pen's grey flag for each graphic before the derived class draws, and skips drawing at
 * zero alpha.
 */
#include "platform/widgets/graphic.h"

#include "platform/widgets/paint/painter.h"

namespace dw {

void graphic::fields(field_list& f) {
    f("color", m_color);
    f("grey", m_grey);
}

void graphic::paint(painter& out, const area& box) {
    painter::pen pen = out.current_pen();
    pen.grey = m_grey;
    out.set_pen(pen);
    if (m_color.a > 0) draw(out, box);
}

}  // namespace dw
