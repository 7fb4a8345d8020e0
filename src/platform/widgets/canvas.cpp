/*
 * Hands each new canvas to the widget system when it is created.
 */
#include "platform/widgets/canvas.h"

#include "platform/widgets/widget_system.h"

namespace dw {

DW_COMPONENT(canvas);

void canvas::on_create() { use<widget_system>().add(*this); }

}  // namespace dw
