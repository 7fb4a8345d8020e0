#include "ui/hud/hud_widgets.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/scene/engine.h"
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
    const vec2 moved = happening.m_position - std::exchange(m_position, happening.m_position);
    const vec2 turn = moved / use<widget_system>().pixels_per_unit() * m_speed;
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
    } else if (f_Fps == 0) {
        // Before the first half second is counted, the last frame's own rate stands in for it.
        const float frame = engine::current().time().m_real_delta;
        if (frame > 0) f_Fps = 1 / frame;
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

namespace {

/// A light on the screen, in window pixels: where it stands and how far its clearing reaches.
struct screen_light {
    vec2 m_place;
    float m_reach;
};

/// How far out the darkness reaches, in multiples of the clear circle's radius, and how dark it is there.
constexpr std::array<vec2, 4> k_darkness_rings{vec2(1, 0), vec2(1.7F, 0.65F), vec2(2.8F, 1), vec2(12, 1)};
/// The rings and sides that the darkness is drawn with: fine enough for a torch's clearing to show its shape.
constexpr std::array<float, 12> k_drawn_rings{1, 1.25F, 1.5F, 1.7F, 2, 2.4F, 2.8F, 3.4F, 4.2F, 5.5F, 8, 12};
constexpr int k_sides = 48;
/// The share of a light's range that it clears of darkness; the flame itself is clear.
constexpr float k_cleared_share = 0.45F;

float darkness_at(float ring) {
    for (size_t i = 1; i < k_darkness_rings.size(); ++i) {
        const vec2 inner = k_darkness_rings[i - 1], outer = k_darkness_rings[i];
        if (ring <= outer.x) return glm::mix(inner.y, outer.y, (ring - inner.x) / (outer.x - inner.x));
    }
    return 1;
}

/// The world's lights as the main camera sees them, in the darkness's own space.
std::vector<screen_light> lights_on_screen(const node& darkness) {
    std::vector<screen_light> seen;
    const ref<camera> eye = camera::main();
    if (!eye) return seen;
    const auto on_darkness = [&](vec3 place) {
        return vec2(darkness.to_local(use<widget_system>().to_world(vec2(eye->world_to_screen(place)))));
    };
    for (const light* each : use<roster<light>>().members()) {
        if (each->m_kind != light_kind::point || each->strength() <= 0) continue;
        const vec3 place = each->owner().position();
        if (eye->world_to_screen(place).z <= 0) continue;
        const vec2 centre = on_darkness(place);
        const vec2 edge = on_darkness(place + eye->owner().rotation() * vec3(each->m_range, 0, 0));
        seen.push_back({centre, glm::distance(centre, edge) * k_cleared_share});
    }
    return seen;
}

}  // namespace

void ui_darkness::draw(painter& out, const area& box) {
    // A flame is a light of its own: the darkness of a dim lamp gives way around it rather than dulling it.
    const std::vector<screen_light> lights = lights_on_screen(owner());
    const auto place = [&](float ring, int side) {
        const float angle = 2 * k_pi * static_cast<float>(side) / k_sides;
        return box.centre() + box.size() / 2.F * ring * vec2(std::cos(angle), std::sin(angle));
    };
    const auto paint = [&](float ring, int side) {
        const vec2 spot = place(ring, side);
        float darkness = darkness_at(ring);
        for (const screen_light& each : lights)
            darkness *= glm::smoothstep(0.3F * each.m_reach, each.m_reach, glm::distance(spot, each.m_place));
        return m_color * color(1, 1, 1, darkness);
    };
    for (size_t i = 1; i < k_drawn_rings.size(); ++i) {
        const float inner = k_drawn_rings[i - 1], outer = k_drawn_rings[i];
        for (int side = 0; side < k_sides; ++side) {
            const color a = paint(inner, side), b = paint(outer, side), c = paint(outer, side + 1),
                        d = paint(inner, side + 1);
            out.triangle({place(inner, side), place(outer, side), place(outer, side + 1)}, {a, b, c});
            out.triangle({place(inner, side), place(outer, side + 1), place(inner, side + 1)}, {a, c, d});
        }
    }
}

}  // namespace dw
