/*
 * Keeps a list of floating texts, each a clone of a style child paired with the node it came out
 * of. Adding one only creates it and records where it starts. The late update then ages every
 * text, places it from its node's position, shrinks and fades it, and destroys it at the end of
 * its life. Entries leave the list in the same pass that dooms their box.
 */
#include "platform/widgets/floating_text.h"

#include "platform/render/camera.h"
#include "platform/tween/ease.h"
#include "platform/widgets/label.h"
#include "platform/widgets/widget_system.h"

namespace dw {
namespace {

constexpr size_t k_most_at_once = 48;
/// Texts take these sideways drifts in turn, so that a flurry of hits stays readable.
constexpr std::array k_drifts{-34.f, 30.f, -8.f, 54.f, -58.f, 12.f};
/// Texts that come out of one node within this many seconds of each other are stacked a line apart.
constexpr float k_together = 0.15f;
constexpr float k_line = 30;
constexpr int k_most_lines = 3;
constexpr float k_pop_share = 0.2f;
constexpr float k_fade_share = 0.3f;

}  // namespace

DW_COMPONENT(floating_text);

vec2 world_to_canvas(const camera& view, vec3 point) {
    const vec3 seen = view.world_to_screen(point);
    return seen.z > 0 ? vec2(seen) / use<widget_system>().pixels_per_unit() : vec2(-1e4f);
}

void floating_text::fields(field_list& f) {
    f("height", m_height);
    f("clearance", m_clearance);
    f("life", m_life);
    f("rise", m_rise);
}

void floating_text::add(std::string text, const node& over, std::string_view style) {
    if (!is_live()) return;
    // Ends an old text early by ageing it to its full life, so the next late update removes it.
    // Several adds in one frame retire different texts: at 48 entries index 0 goes, at 49 index 1.
    if (m_floaters.size() >= k_most_at_once) m_floaters[m_floaters.size() - k_most_at_once].m_age = m_life;
    node& made = at(style).clone(owner());
    made.set_name("text");
    made.get<label>()->set_text(text);
    // Stays invisible until the late update has given it a place.
    made.get<rect>()->m_alpha = 0;
    made.set_active(true);
    const auto together = std::ranges::count_if(
        m_floaters, [&](const floater& each) { return each.m_over == &over && each.m_age < k_together; });
    // The first text gets no lift, the second 30, the third 60, and the fourth and later ones
    // share 90.
    const float lift = k_line * static_cast<float>(std::min<std::ptrdiff_t>(together, k_most_lines));
    m_floaters.push_back(
        {made.get<rect>(), over, std::move(text), over.position(), k_drifts[m_added++ % k_drifts.size()], lift});
}

void floating_text::add_once(std::string text, const node& over, std::string_view style) {
    const bool showing = std::ranges::any_of(
        m_floaters, [&](const floater& each) { return each.m_over == &over && each.m_text == text; });
    if (!showing) add(std::move(text), over, style);
}

void floating_text::late_update() {
    const ref<camera> view = camera::main();
    for (floater& each : m_floaters) {
        each.m_age += delta_time();
        const float share = each.m_age / m_life, flown = eased(e_ease::out_cubic, share);
        // Once the node is gone, the last point copied here keeps serving.
        if (each.m_over) each.m_point = each.m_over->position();
        if (view)
            each.m_box->set_offset(world_to_canvas(*view, each.m_point + k_up * m_height) +
                                   vec2(each.m_drift, m_rise) * flown + vec2(0, each.m_lift + m_clearance));
        each.m_box->owner().set_local_scale(blend(1.6f, 1.f, share / k_pop_share));
        // Stays at 1 or more until 70% of the life has passed, then falls to 0.
        each.m_box->m_alpha = (1 - share) / k_fade_share;
        if (share >= 1) each.m_box->owner().destroy();
    }
    std::erase_if(m_floaters, [](const floater& each) { return each.m_box->is_doomed(); });
}

}  // namespace dw
