/*
 * Resolves anchors, offsets and sizes into an extent and a position within the room that a parent
 * offers, then hands the resulting box down to the children. Rooms and positions are in the
 * parent's own space. Anchored nodes go through `place_in`, while a sizer that arranges its
 * children decides the place of those that are not loose. `m_placed` holds the position that
 * layout last wrote, which is how `absorb_move` recognises a move made elsewhere.
 */
#include "platform/widgets/rect.h"

namespace dw {
namespace {

template <class Role>
void collect(const node& owner, std::vector<rect::part<Role>>& list) {
    list.clear();
    for (const auto& each : owner.components()) {
        if (auto* role = dynamic_cast<Role*>(each.get())) list.push_back({each.get(), role});
    }
}

}  // namespace

DW_COMPONENT(rect);

void parse_field(std::string_view text, anchor_point& value) {
    constexpr std::array<std::string_view, 9> k_names{"bottom_left", "bottom",   "bottom_right", "left",     "center",
                                                      "right",       "top_left", "top",          "top_right"};
    // The names run in rows of three from the bottom, so the remainder is the column and the
    // quotient the row: "top" has index 7, which gives (1, 2) / 2 = (0.5, 1).
    const auto index = std::ranges::find(k_names, text) - k_names.begin();
    if (index == std::ssize(k_names)) return parse_field(text, value.m_share);
    value.m_share = vec2(index % 3, index / 3) / 2.f;
}

void parse_field(std::string_view text, std::optional<anchor_point>& value) { parse_field(text, value.emplace()); }

placement flat_placement(const mat4& matrix) { return {vec2(matrix[3]), vec2(matrix[0]), vec2(matrix[1])}; }

rect* rect::of(const node& target) {
    static const component_type* const k_type = &component_type_of<rect>();
    for (const auto& each : target.components()) {
        if (&each->type() == k_type) return static_cast<rect*>(each.get());
    }
    return nullptr;
}

void rect::fields(field_list& f) {
    f("anchor", m_anchor);
    f("pivot", m_pivot);
    f("at", m_at);
    f("size", m_size);
    f("fit", m_fit, "none width height both");
    f("least", m_least);
    f("grow", m_grow);
    f("loose", m_loose);
    f("alpha", m_alpha);
    f("clip", m_clip, "none box round");
    f("solid", m_solid);
    f("ghost", m_ghost);
    f("placed", m_placed);
}

vec2 rect::offset() {
    absorb_move(parent_box());
    return m_at;
}

void rect::set_offset(vec2 offset) {
    m_at = offset;
    move_to(parent_box().point(m_anchor.m_share) + m_at);
}

void rect::set_size(vec2 size) {
    m_size = size;
    place();
}

area rect::world_box() const { return flat_placement(owner().world_matrix()).outward(box()); }

void rect::rebuild() {
    // An arranged node gets its place from its parent's sizer, so layout has to start at the first
    // rectangle upwards that is not arranged.
    rect* top = this;
    while (top->is_arranged()) top = of(*top->owner().parent());
    top->place_in(top->parent_box());
    top->lay_out_content();
}

float rect::fitted(int axis, float content) const {
    // With a least size of 50 and a limit of 200, content of 300 gives 200 and content of 20 gives
    // 50. The least size wins over a smaller limit.
    return std::max(m_least[axis], m_size[axis] > 0 ? std::min(content, m_size[axis]) : content);
}

float rect::wanted_width() {
    if (m_size.x > 0 && !fits(0)) return m_size.x;
    return fitted(0, sizer() ? sizer()->content_width() : 0);
}

float rect::wanted_height(float width) {
    if (m_size.y > 0 && !fits(1)) return m_size.y;
    return fitted(1, sizer() ? sizer()->content_height(width) : 0);
}

vec2 rect::measure(vec2 room) {
    // A stretching size is zero or negative and is added to the room: 400 on offer with -20 gives
    // 380. Width comes first because the content's height may depend on it.
    const float width = stretches(0) ? std::max(0.f, room.x + m_size.x) : wanted_width();
    return {width, stretches(1) ? std::max(0.f, room.y + m_size.y) : wanted_height(width)};
}

void rect::occupy(const area& slot) {
    m_extent = slot.size();
    // The node's origin is its pivot: for a slot from 0 to 100 and a pivot of 0.25 it goes to 25,
    // and its box runs from -25 to 75 around it.
    move_to(slot.point(pivot()));
    lay_out_content();
}

void rect::lay_out_children(const node& parent, const area& room, bool arranged) {
    for (const auto& child : parent.raw_children()) {
        if (!child->is_active() || child->is_doomed()) continue;
        rect* const box = of(*child);
        if (!box) {
            lay_out_children(*child, room);
        } else if (!arranged || box->m_loose) {
            box->place_in(room);
            box->lay_out_content();
        }
    }
}

void rect::lay_out_content() {
    const bool arranged = sizer() && sizer()->arranges_children();
    if (arranged) sizer()->arrange(box());
    lay_out_children(owner(), box(), arranged);
}

const rect::part_lists& rect::parts() {
    // A changed number of components is what triggers a new collection; disabled ones stay listed
    // and are skipped through `is_live`.
    if (std::exchange(m_parts.m_component_count, owner().components().size()) != owner().components().size()) {
        collect(owner(), m_parts.m_paintables);
        collect(owner(), m_parts.m_sizers);
        collect(owner(), m_parts.m_pointer_targets);
    }
    return m_parts;
}

content_sizer* rect::sizer() {
    for (const auto& each : parts().m_sizers) {
        if (each.is_live()) return each.m_role;
    }
    return nullptr;
}

bool rect::is_arranged() const {
    rect* const parent = m_loose || !owner().parent() ? nullptr : of(*owner().parent());
    return parent && parent->sizer() && parent->sizer()->arranges_children();
}

area rect::parent_box() const {
    for (ref<node> above = owner().parent(); above; above = above->parent()) {
        if (const rect* parent = of(*above)) return parent->box();
    }
    return {};
}

void rect::place() {
    if (!is_arranged()) return place_in(parent_box());
    if (m_extent == vec2(0)) m_extent = measure(parent_box().size());
}

void rect::place_in(const area& room) {
    absorb_move(room);
    m_extent = measure(room.size());
    move_to(room.point(m_anchor.m_share) + m_at);
}

void rect::absorb_move(const area& room) {
    const vec2 position = owner().local_position();
    // With the anchor point at -50, a node that was moved to -30 gets an `m_at` of 20. This has to
    // happen before layout writes a position, or the move would be lost.
    if (position != std::exchange(m_placed, position)) m_at = position - room.point(m_anchor.m_share);
}

void rect::move_to(vec2 position) {
    // Recorded even when the node already stands there, so that the next `absorb_move` does not
    // take layout's own position for a move.
    m_placed = position;
    if (vec2(owner().local_position()) != position) owner().set_local_position({position, 0});
}

}  // namespace dw
