/*
 * Keeps small parts of the interface in step with a value, a scroll position, a timer or the
 * world; the components share no state. NumAnim and message_panel are set going by Show and
 * set_info, hide_on_scroll answers its scroll view's changes, and SetCameraRect measures once, in
 * start. ui_sprite_shader and world_screen_point write their result anew each frame, over whatever
 * else was set there.
 */
#include "ui/widgets/small_widgets.h"

#include "core/sys.h"
#include "platform/formats/text.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "platform/widgets/controls/scroll.h"
#include "platform/widgets/floating_text.h"
#include "platform/widgets/widget_system.h"
#include "ui/framework/view.h"
#include "world/camera/camera_root.h"

namespace dw {
namespace {

constexpr float k_counting_seconds = 2;
constexpr int k_millions_from = 100'000'000;
constexpr int k_thousands_from = 100'000;
constexpr double k_near_start = 0.2;
constexpr double k_near_end = 0.8;

}  // namespace

DW_COMPONENT(NumAnim);
DW_COMPONENT(hide_on_scroll);
DW_COMPONENT(ui_sprite_shader);
DW_COMPONENT(world_screen_point);
DW_COMPONENT(message_panel);
DW_COMPONENT(SetCameraRect);

void NumAnim::Show(int target) {
    // An older count is stopped first, or it would go on writing over the new number.
    tween::kill(owner());
    // The exchange stands first so that m_init is set even when the first value comes while
    // hidden.
    if (!std::exchange(m_init, true) || !owner().is_active_in_tree()) return show_value(target);
    // The share is tweened, not the number: a float cannot hold a large amount exactly.
    const auto count = [this, from = double(m_currentNum), target](float share) {
        show_value(from + (target - from) * share);
    };
    // The count starts from the number on display, even in mid-count. From 100 to 200, the ease
    // has covered 0.9375 of the way after one second, so 194 is shown.
    tween::value(owner(), 0, 1, k_counting_seconds, count).ease(e_ease::out_quart);
}

void NumAnim::show_value(double value) {
    // Rounded, not cut down: a count up would otherwise sit one short through the slow end of its ease and read as
    // the amount itself.
    m_currentNum = to_int(std::round(value));
    // With m_count, 99999 is written out, 123456 becomes 123K and 100000000 becomes 100M; the
    // division drops the rest.
    view(this).text(!m_count                           ? number_text(value, "F0")
                    : m_currentNum >= k_millions_from  ? fmt::format("{}M", m_currentNum / 1'000'000)
                    : m_currentNum >= k_thousands_from ? fmt::format("{}K", m_currentNum / 1000)
                                                       : std::to_string(m_currentNum));
}

void hide_on_scroll::fields(field_list& f) {
    f("scroll", m_scroll);
    f("towards", m_position, "top bottom left right");
}

void hide_on_scroll::start() {
    m_scroll->m_on_change.add(this, [this] { owner().set_active(has_more()); });
    // The listener hears only changes, so the opening state is set here.
    owner().set_active(has_more());
}

bool hide_on_scroll::has_more() const {
    // Here y runs from 0 at the bottom to 1 at the top, and x from left to right. At y 0.5 both
    // vertical arrows show; at 0.1 only the top one does. An axis that cannot scroll shows none.
    const vec2 place = m_scroll->normalized_position();
    switch (m_position) {
        case position::top: return m_scroll->m_vertical && place.y < k_near_end;
        case position::bottom: return m_scroll->m_vertical && place.y > k_near_start;
        case position::left: return m_scroll->m_horizontal && place.x > k_near_start;
        case position::right: return m_scroll->m_horizontal && place.x < k_near_end;
    }
    return false;
}

void ui_sprite_shader::fields(field_list& f) {
    constexpr std::array k_names{"float_name_0", "float_name_1", "float_name_2", "float_name_3"};
    constexpr std::array k_values{"float_value_0", "float_value_1", "float_value_2", "float_value_3"};
    for (size_t i = 0; i < k_names.size(); ++i) {
        f(k_names[i], m_float_names[i]);
        f(k_values[i], m_float_values[i]);
    }
    f("image", m_image);
}

void ui_sprite_shader::update() {
    if (!m_image) m_image = get<graphic>();
    field_list driven;
    m_image->fields(driven);
    for (size_t i = 0; i < m_float_names.size(); ++i) {
        const auto field = std::ranges::find(driven.m_fields, m_float_names[i], &field_list::field::m_name);
        // A name that the graphic does not list is skipped.
        if (field != driven.m_fields.end())
            field->m_parse(float_text(m_float_values[i]), field->m_value, {owner(), {}});
    }
}

void world_screen_point::fields(field_list& f) {
    f("root", m_root);
    f("obj", m_obj);
}

void world_screen_point::late_update() {
    if (m_root) m_obj->set_offset(world_to_canvas(*game().m_player_cam->m_cam, m_root->position()));
}

void message_panel::set_info(std::string msg, float time) {
    view(this, "Text").text(std::move(msg)).show();
    show_time = time;
}

void message_panel::update() {
    node& text = at("Text");
    if (!text.is_active()) return;
    show_time = std::max(0.F, show_time - delta_time());
    text.set_active(show_time > 0);
}

void SetCameraRect::fields(field_list& f) {
    f("camera", _Camera);
    f("top_left", topLeft);
    f("bottom_right", bottomRight);
}

void SetCameraRect::start() {
    widget_system& widgets = use<widget_system>();
    // The markers need their final places before they are measured.
    widgets.lay_out();
    const vec2 first = widgets.to_window(topLeft->position()) / widgets.window_size();
    const vec2 second = widgets.to_window(bottomRight->position()) / widgets.window_size();
    // The order is left, bottom, width, height, with y growing upwards: markers at (0.1, 0.9) and
    // (0.6, 0.3) give {0.1, 0.3, 0.5, 0.6}.
    _Camera->m_viewport = {first.x, second.y, second.x - first.x, first.y - second.y};
}

}  // namespace dw
