#include "ui/framework/ui_tips.h"

#include "platform/tween/tween_animation.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view.h"

namespace dw {
namespace {

constexpr size_t k_most_tips = 6;

}  // namespace

DW_COMPONENT(ui_tips);
DW_COMPONENT(ui_tip);
DW_COMPONENT(ui_warning);

void ui_tips::show_text(std::string text) {
    if (m_taps.size() >= k_most_tips) {
        m_taps.front()->destroy();
        m_taps.pop_front();
    }
    const view row = view(this, "root").add_row(at("tap_sub"));
    row["back/text"].text(std::move(text));
    tween::punch_scale(*row["back"], vec3(0.2F), 0.2F);
    m_taps.emplace_back(*row);
}

void ui_warning::Init(int type) {
    view(this).show();
    view(this, "enemy").show(type == 0);
    view(this, "boss").show(type != 0);
    tween_animation::restart_all(at(type == 0 ? "enemy" : "boss"));
}

void ui_warning::on_enable() {
    pause_play(true);
    for (const char* stripe : {"up", "down"}) tween_animation::restart_all(at(stripe));
    ui().set_mask(true);
    after(m_time, [this] { close(); });
}

void ui_warning::on_disable() {
    cancel_timers();
    pause_play(false);
    ui().set_mask(false);
}

}  // namespace dw
