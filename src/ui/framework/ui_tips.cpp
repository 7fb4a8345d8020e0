#include "ui/framework/ui_tips.h"

#include "platform/scene/engine.h"
#include "platform/tween/tween_animation.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/widget_system.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view.h"

namespace dw {
namespace {

constexpr size_t k_most_tips = 6;
/// How far apart the places are that the tips may move to, and how often they look again while they show.
constexpr float k_placing_step = 8;
constexpr double k_placing_period = 0.25;
/// How far above the place of the template a tip may rise, to stand in a strip that is clear.
constexpr float k_most_rise = 64;
/// Room kept around a tip, which swells as it pops in.
constexpr float k_margin = 6;

bool overlaps(const area& one, const area& other) {
    return one.min.x < other.max.x && other.min.x < one.max.x && one.min.y < other.max.y && other.min.y < one.max.y;
}

bool is_within(const node& inner, const node& outer) {
    for (const node* above = &inner; above; above = above->parent().get())
        if (above == &outer) return true;
    return false;
}

/// The node right below the canvas that holds this one: a layer of the interface, such as the open panel or the HUD.
const node* layer_of(const node& place) {
    const node* layer = &place;
    while (layer->parent() && !layer->parent()->get<canvas>()) layer = layer->parent().get();
    return layer;
}

/// A text is hidden when what the pointer would meet at its middle belongs to another layer, as the camp's names do
/// under a panel that fills the screen.
bool is_hidden_by_another_layer(const node& text, const area& box) {
    const ref<node> above = use<widget_system>().hit(box.centre());
    return above && layer_of(*above) != layer_of(text);
}

/// Where the letters of a text lie on the window, which may be much less than its rectangle.
area text_box(label& text, const area& window_box) {
    const area own = text.owner().get<rect>()->box(), letters = text.text_area();
    if (own.size().x <= 0 || own.size().y <= 0) return window_box;
    const auto on_window = [&](vec2 p) { return window_box.point((p - own.min) / own.size()); };
    return {on_window(letters.min), on_window(letters.max)};
}

/// What a tip had better not lie on: the controls that can be pressed now and, less badly, the texts on show.
struct screen_boxes {
    std::vector<area> m_controls;
    std::vector<area> m_texts;
};

screen_boxes what_is_on_screen(const node& tips) {
    const widget_system& widgets = use<widget_system>();
    screen_boxes found;
    const area window{{0, 0}, widgets.window_size()};
    for (button* control : engine::current().root().get_all_below<button>()) {
        const node& place = control->owner();
        if (!control->is_enabled() || !widgets.is_shown(place) || !widgets.is_reachable(place)) continue;
        // A backdrop that takes a tap anywhere, as a pop-up's "tap beside it", lies under every place alike.
        const area box = widgets.window_box(place);
        if (!(box.contains(window.min) && box.contains(window.max))) found.m_controls.push_back(box);
    }
    for (label* text : engine::current().root().get_all_below<label>()) {
        const node& place = text->owner();
        if (!text->is_enabled() || text->text().empty() || !widgets.is_shown(place) || is_within(place, tips)) continue;
        const area letters = text_box(*text, widgets.window_box(place));
        if (!is_hidden_by_another_layer(place, letters)) found.m_texts.push_back(letters);
    }
    return found;
}

int count_covered(const std::vector<area>& tips, const std::vector<area>& boxes) {
    return static_cast<int>(std::ranges::count_if(boxes, [&](const area& box) {
        return std::ranges::any_of(tips, [&](const area& tip) { return overlaps(tip, box); });
    }));
}

/// The controls and then the texts that the tips would cover.
std::pair<int, int> covered(const std::vector<area>& tips, const screen_boxes& screen) {
    return {count_covered(tips, screen.m_controls), count_covered(tips, screen.m_texts)};
}

std::vector<area> moved_down(const std::vector<area>& boxes, float pixels) {
    std::vector<area> moved;
    for (const area& box : boxes) moved.push_back(box.moved({0, -pixels}));
    return moved;
}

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
    keep_clear_of_controls();
    if (!is_scheduled("placing"))
        every("placing", k_placing_period, k_placing_period, [this] { keep_clear_of_controls(); });
}

/// Tips stand where the template puts them or, when that covers a control that can be pressed or a text, in the
/// nearest place that covers neither: lower, or a little higher. Screens change under them, so they look again while
/// they show.
void ui_tips::keep_clear_of_controls() {
    // A row that has faded out is done with.
    std::erase_if(m_taps, [](const ref<node>& row) {
        if (row && !row->is_active()) row->destroy();
        return !row || row->is_doomed();
    });
    if (m_taps.empty()) return cancel("placing");

    rect& column = *rect::of(at("root"));
    if (!m_home) m_home = column.offset();
    std::vector<node*> boxes;
    for (const ref<node>& row : m_taps) boxes.push_back(&row->at("back"));
    place_clear(column, *m_home, boxes, owner(), {.m_most_rise = k_most_rise, .m_margin = k_margin});
}

void place_clear(rect& column, vec2 home, const std::vector<node*>& rows, const node& self, const clearance& room) {
    const widget_system& widgets = use<widget_system>();
    column.set_offset(home);
    column.rebuild();
    std::vector<area> tips;
    for (const node* row : rows)
        tips.push_back(widgets.window_box(*row).grown(room.m_margin * widgets.pixels_per_unit()));
    if (tips.empty()) return;
    const screen_boxes screen = what_is_on_screen(self);

    const vec2 window = widgets.window_size();
    float room_below = std::numeric_limits<float>::max(), room_above = room.m_most_rise * widgets.pixels_per_unit();
    float room_left = room.m_sideways ? std::numeric_limits<float>::max() : 0, room_right = room_left;
    for (const area& tip : tips) {
        room_below = std::min(room_below, tip.min.y);
        room_above = std::min(room_above, window.y - tip.max.y);
        room_left = std::max(0.F, std::min(room_left, tip.min.x));
        room_right = std::max(0.F, std::min(room_right, window.x - tip.max.x));
    }
    // The nearest place first, lower before higher at the same distance, out to the very edge of the room.
    const float step = k_placing_step * widgets.pixels_per_unit();
    const float farthest = std::max(room_below, room_above), widest = std::max(room_left, room_right);
    vec2 best_move{0};
    std::tuple best{std::numeric_limits<int>::max(), 0, 0.F};
    const auto clear_within = [&](float distance) {
        return std::get<0>(best) == 0 && std::get<1>(best) == 0 && std::get<2>(best) <= distance;
    };
    for (float across = 0; across < widest + step && !clear_within(across); across += step) {
        const float aside = std::min(across, widest);
        for (const float shift : {aside, -aside}) {
            if (shift > room_right || -shift > room_left || (aside == 0 && shift < 0)) continue;
            std::vector<area> beside;
            for (const area& tip : tips) beside.push_back(tip.moved({shift, 0}));
            for (float reach = 0; reach < farthest + step && !clear_within(reach); reach += step) {
                const float distance = std::min(reach, farthest);
                for (const float drop : {distance, -distance}) {
                    if (drop > room_below || -drop > room_above) continue;
                    const auto [controls, texts] = covered(moved_down(beside, drop), screen);
                    const std::tuple found{controls, texts, std::hypot(shift, drop)};
                    if (found < best) std::tie(best, best_move) = std::tuple(found, vec2(shift, drop));
                }
            }
        }
    }
    column.set_offset(home + vec2(best_move.x, -best_move.y) / widgets.pixels_per_unit());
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
