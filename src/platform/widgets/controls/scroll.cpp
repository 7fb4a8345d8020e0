/*
 * Moves a content node behind a clipped view, and builds on that a carousel that settles on one
 * entry. Drags change m_travel directly and the wheel changes m_velocity; late_update then coasts,
 * moves the content and reports a changed position. Travel counts right and down from the
 * content's top left, while node offsets have y up, hence the flipped signs. The virtual limits
 * and resting_place decide how far the view goes and where it settles, and the carousel overrides
 * both.
 */
#include "platform/widgets/controls/scroll.h"

#include "platform/widgets/paint/painter.h"
#include "platform/widgets/widget_system.h"

namespace dw {
namespace {

constexpr float k_wheel_speed = 520;  ///< Units a second that a notch adds; friction makes that about 110 units.
// Speed falls by e to the power -4.5 a second, so about 1% is left after one second.
constexpr float k_friction = 4.5f;
// At 60 frames a second the spring closes about a fifth of the gap each frame.
constexpr float k_spring = 14;
constexpr float k_rubber = 0.35f;  ///< The share of a drag that is followed beyond the ends.
constexpr float k_snap_below_speed = 260;
constexpr float k_bar_width = 4;
constexpr float k_shortest_bar = 28;

}  // namespace

DW_COMPONENT(scroll);
DW_COMPONENT(carousel);

void scroll::fields(field_list& f) {
    f("content", m_content);
    f("horizontal", m_horizontal);
    f("vertical", m_vertical);
    f("bar_color", m_bar_color);
}

rect& scroll::content() {
    if (!m_content) m_content = owner().child(0).get<rect>();
    return *m_content;
}

void scroll::on_create() {
    get<rect>()->m_clip = rect::e_clip::box;
    // Calling content() here also fills m_content, which the other methods use without a check.
    content().m_anchor = {{0, 1}};
    m_content->m_pivot.reset();
    jump_to({});
}

// Content 1000 high in a view of 400 leaves a travel of 0 to 600. Multiplying by axes() leaves no
// room on an axis that is switched off.
area scroll::limits() const { return {vec2(0), glm::max(vec2(0), m_content->size() - get<rect>()->size()) * axes()}; }

vec2 scroll::resting_place() const {
    const area range = limits();
    return glm::clamp(m_travel, range.min, range.max);
}

void scroll::late_update() {
    const float seconds = real_delta_time();
    // The drag speed below divides by this time.
    if (seconds <= 0) return;
    if (m_dragging) {
        // Averages the old speed with that of this frame, so the speed kept on release does not
        // hang on one jerky frame.
        m_velocity = blend(m_velocity, (m_travel - m_last_travel) / seconds, 0.5f);
    } else {
        coast(seconds);
    }
    m_last_travel = m_travel;
    m_content->set_offset({-m_travel.x, m_travel.y});
    // m_reported starts at -1, which no position can equal, so the first update reports too.
    if (const vec2 position = normalized_position(); std::exchange(m_reported, position) != position) m_on_change();
}

void scroll::coast(float seconds) {
    m_travel += m_velocity * seconds;
    // The exponential makes the slowing independent of the frame rate. Below one unit a second the
    // view stops outright.
    m_velocity *= glm::length(m_velocity) < 1 ? 0 : std::exp(-k_friction * seconds);
    const vec2 pull = resting_place() - m_travel;
    if (pull == vec2(0)) return;
    const float eased = 1 - std::exp(-k_spring * seconds);
    // The spring also brakes, so a view flung past its end does not keep pushing against it.
    m_velocity *= 1 - eased;
    // The last half unit is covered at once, since easing alone would only come ever closer.
    m_travel += glm::length(pull) < 0.5f ? pull : pull * eased;
}

vec2 scroll::normalized_position() const {
    const area range = limits();
    // Travel runs down but the position runs up: 150 of 600 units travelled gives (600 - 150) /
    // 600 = 0.75.
    const vec2 from_bottom_left{m_travel.x - range.min.x, range.max.y - m_travel.y};
    return {clamp01(ratio(from_bottom_left.x, range.size().x)), clamp01(ratio(from_bottom_left.y, range.size().y))};
}

void scroll::set_normalized_position(vec2 position) {
    // The limits come from the content's size, which must be up to date first.
    m_content->rebuild();
    jump_to(limits().point({clamp01(position.x), 1 - clamp01(position.y)}));
}

void scroll::scroll_to_top() { jump_to({m_travel.x, 0}); }

void scroll::reveal(const rect& part) {
    m_content->rebuild();
    const placement space = flat_placement(owner().world_matrix());
    const area view = get<rect>()->box(),
               wanted{space.inward(part.world_box().min), space.inward(part.world_box().max)};
    // Measures how far the part sticks out of the view, positive past the top or right. A part 60
    // units below the bottom edge gives -60, and the flipped y turns that into 60 more units of
    // travel down.
    const vec2 beyond = glm::max(vec2(0), wanted.max - view.max) + glm::min(vec2(0), wanted.min - view.min);
    jump_to(glm::clamp(m_travel + beyond * vec2(1, -1), limits().min, limits().max));
}

void scroll::jump_to(vec2 travel) {
    stop();
    // Setting m_last_travel too keeps the jump from counting as drag speed in the next frame.
    m_travel = m_last_travel = travel;
    m_content->set_offset({-travel.x, travel.y});
}

void scroll::stop() {
    m_velocity = vec2(0);
    m_dragging = false;
}

bool scroll::on_begin_drag(const pointer_event&) { return m_dragging = m_horizontal || m_vertical; }

void scroll::on_drag(const pointer_event& happening) {
    // Names the base version on purpose: the carousel's own would point to an entry, and nearly
    // every drag would then count as beyond the ends.
    const bool beyond = scroll::resting_place() != m_travel;
    const vec2 moved = happening.m_delta / use<widget_system>().pixels_per_unit() * vec2(-1, 1);
    m_travel += moved * axes() * (beyond ? k_rubber : 1);
}

bool scroll::on_wheel(const pointer_event& happening) {
    const vec2 notches = happening.m_delta;
    if (limits().size() == vec2(0)) return false;
    // A view that only goes sideways also takes the notches of an ordinary vertical wheel.
    m_velocity += k_wheel_speed * axes() * (m_vertical ? vec2(notches.x, -notches.y) : vec2(notches.x - notches.y, 0));
    return true;
}

void scroll::paint(painter& out, const area& box) {
    for (const int axis : {0, 1}) {
        if (limits().size()[axis] < 1) continue;
        vec2 size(k_bar_width), share{1, 0};
        // The bar is to the view as the view is to the content: 400 of 1000 units gives a bar of
        // 160, and very long content still gets the shortest bar.
        size[axis] = std::max(k_shortest_bar, box.size()[axis] * ratio(box.size()[axis], m_content->size()[axis]));
        share[axis] = normalized_position()[axis];
        const vec2 corner = box.min + (box.size() - size) * share;
        out.rounded({corner, corner + size}, k_bar_width / 2, m_bar_color);
    }
}

carousel::carousel() {
    m_horizontal = true;
    m_vertical = false;
}

void carousel::fields(field_list& f) {
    scroll::fields(f);
    f("side_scale", m_side_scale);
    f("side_alpha", m_side_alpha);
}

std::vector<rect*> carousel::entries() const {
    std::vector<rect*> list;
    for (const node* child : m_content->owner().children()) {
        if (rect* const box = rect::of(*child); box && child->is_active()) list.push_back(box);
    }
    return list;
}

float carousel::travel_to(const rect& entry) const {
    // An entry centred 500 units along in a view 400 wide needs a travel of 300. For an early
    // entry this can be negative, so the limits need not start at 0.
    return entry.owner().local_position().x + entry.box().centre().x - get<rect>()->size().x / 2;
}

// Expects a list that is not empty; the callers check that first.
int carousel::nearest(const std::vector<rect*>& list) const {
    const auto distance = [this](const rect* each) { return std::abs(travel_to(*each) - m_travel.x); };
    return int(std::ranges::min_element(list, {}, distance) - list.begin());
}

area carousel::limits() const {
    const auto list = entries();
    return list.empty() ? area{} : area{{travel_to(*list.front()), 0}, {travel_to(*list.back()), 0}};
}

vec2 carousel::resting_place() const {
    const auto list = entries();
    // A fast view coasts on freely between the ends, and is drawn to an entry once it has slowed
    // down.
    if (list.empty() || std::abs(m_velocity.x) > k_snap_below_speed) return scroll::resting_place();
    // The goal is checked each time because entries may have gone inactive since it was set.
    return {travel_to(*list[m_goal >= 0 && m_goal < std::ssize(list) ? m_goal : nearest(list)]), 0};
}

void carousel::late_update() {
    scroll::late_update();
    show_entries();
}

void carousel::show_entries() {
    const auto list = entries();
    if (list.empty()) return;
    for (rect* each : list) {
        const float away = ratio(std::abs(travel_to(*each) - m_travel.x), each->size().x);
        each->owner().set_local_scale(blend(1.f, m_side_scale, away));
        each->m_alpha = blend(1.f, m_side_alpha, away);
    }
    node& middle = list[nearest(list)]->owner();
    if (std::exchange(m_selected, middle) != &middle) m_on_select(middle);
}

void carousel::scroll_to(int index) {
    m_content->rebuild();
    const auto list = entries();
    if (list.empty()) return;
    m_goal = std::clamp(index, 0, int(list.size()) - 1);
    // Forgotten so that show_entries reports the entry even if it was selected before.
    m_selected = nullptr;
    jump_to({travel_to(*list[m_goal]), 0});
    show_entries();
}

void carousel::step(int entries_on) {
    const auto list = entries();
    if (list.empty()) return;
    // Leftover speed could be above the snap limit and keep the view from heading for the goal.
    stop();
    // Counts from the goal rather than the nearest entry, so quick steps add up: two steps from 2
    // lead to 4 while the view is still on its way.
    m_goal = std::clamp((m_goal >= 0 ? m_goal : nearest(list)) + entries_on, 0, int(list.size()) - 1);
}

bool carousel::on_begin_drag(const pointer_event& happening) {
    // Without a goal the view settles on whichever entry is nearest when it is let go.
    m_goal = -1;
    return scroll::on_begin_drag(happening);
}

bool carousel::on_wheel(const pointer_event& happening) {
    step(int(glm::sign(happening.m_delta.x - happening.m_delta.y)));
    return true;
}

}  // namespace dw
