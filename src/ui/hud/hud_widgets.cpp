#include "ui/hud/hud_widgets.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/tween/tween_animation.h"
#include "platform/widgets/label.h"
#include "platform/widgets/paint/painter.h"
#include "platform/widgets/widget_system.h"
#include "player/player.h"
#include "ui/framework/view.h"
#include "units/hero/unit_survival_mode.h"
#include "world/camera/camera_root.h"
#include "world/hero_lookup.h"

namespace dw {

DW_COMPONENT(ui_cam_rot);
DW_COMPONENT(ui_information);
DW_COMPONENT(ui_fps);
DW_COMPONENT(ui_run_level);
DW_COMPONENT(ui_darkness);

void ui_cam_rot::on_drag(const pointer_event& happening) {
    const vec2 turn = happening.m_delta / use<widget_system>().pixels_per_unit() * m_speed;
    game().m_player_cam->m_control->add_cam_rot(turn.x, turn.y);
}

void ui_information::start() { bus().add_handle(this); }

void ui_information::message(const s_message& message) {
    if (message.m_type != "enter_area") return;
    const view banner = view(this, message.m_bools[0] ? "achievement" : "areaname").show();
    banner["name"].text(message.m_values[0]);
    tween_animation::restart_all(*banner);
}

void ui_fps::on_enable() {
    f_LastInterval = real_time();
    i_Frames = 0;
}

void ui_fps::update() {
    ++i_Frames;
    if (const double elapsed = real_time() - f_LastInterval; elapsed > f_UpdateInterval) {
        f_Fps = std::exchange(i_Frames, 0) / elapsed;
        f_LastInterval = real_time();
    }
    m_text->set_text(fmt::format("FPS:{}", to_int(f_Fps)));
}

void ui_run_level::update() {
    const unit_survival_mode* const run = current_run();
    if (!run) return;
    const s_t_exp_part* next = config().get_t_exp_part(run->m_level + 1);
    view(this, "level").text(run->m_level);
    view(this, "exp/fill").fill(next ? ratio(float(run->m_exp), float(next->m_exp)) : 1);
}

void ui_darkness::draw(painter& out, const area& box) {
    constexpr int k_sides = 32;
    // Rings of (radius, darkness), the radius in multiples of the clear circle's.
    constexpr std::array<vec2, 4> k_rings{vec2(1, 0), vec2(1.7F, 0.65F), vec2(2.8F, 1), vec2(12, 1)};
    const auto place = [&](vec2 ring, int side) {
        const float angle = 2 * k_pi * static_cast<float>(side) / k_sides;
        return box.centre() + box.size() / 2.F * ring.x * vec2(std::cos(angle), std::sin(angle));
    };
    for (size_t i = 1; i < k_rings.size(); ++i) {
        const vec2 inner = k_rings[i - 1], outer = k_rings[i];
        const color light = m_color * color(1, 1, 1, inner.y), dark = m_color * color(1, 1, 1, outer.y);
        for (int side = 0; side < k_sides; ++side) {
            out.triangle({place(inner, side), place(outer, side), place(outer, side + 1)}, {light, dark, dark});
            out.triangle({place(inner, side), place(outer, side + 1), place(inner, side + 1)}, {light, dark, light});
        }
    }
}

}  // namespace dw
