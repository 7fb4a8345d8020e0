#include "panels/shop/store/ui_vip_levelup.h"

#include "ui/framework/view.h"

namespace dw {

DW_COMPONENT(ui_vip_levelup);

void ui_vip_levelup::init(int pre, int now) {
    view(this, "pre/Text").text(fmt::format("VIP{}", pre));
    view(this, "now/Text").text(fmt::format("VIP{}", now));
    view(this).show().on_click([this] { view(this).hide(); });
}

}  // namespace dw
