/*
 * Keeps bodies in three trees: statics, movers and triggers. Each frame, `step` places newly
 * enabled colliders, brings watched ones up to date with their nodes, and then lets each live
 * trigger compare what it touches now with what it touched before. Queries go through `gather`,
 * which collects candidates by bounding box and filters them, before an exact shape test decides.
 * Sensing and queries share the buffer `m_found`, so its contents last only until the next search.
 */
#include "platform/physics/physics.h"

#include <algorithm>

namespace dw {
namespace {

int layer_of(const body& b) { return b.m_collider ? b.m_collider->owner().layer() : b.m_layer; }

bool is_older(const body* a, const body* b) { return a->m_serial < b->m_serial; }

template <class Cast>
std::optional<physics_hit> nearest_hit(const std::vector<body*>& candidates, Cast cast) {
    std::optional<physics_hit> nearest;
    for (const body* each : candidates) {
        const std::optional<shape_hit> hit = cast(each->m_shape);
        // The strict comparison keeps the earlier candidate when two hits are equally far away.
        if (hit && (!nearest || hit->m_distance < nearest->m_distance)) {
            nearest = physics_hit{{each->m_collider, layer_of(*each)}, *hit};
        }
    }
    return nearest;
}

}  // namespace

physics::physics() {
    each_frame(phase::physics, [this] { step(); });
}

// Only a reference is queued, since the collider may be switched off or destroyed before its turn;
// `place_admitted` checks for both.
void physics::admit(collider& enabled) { m_admitted.emplace_back(enabled); }

void physics::place(collider& placed) {
    body& b = placed.m_body;
    b.m_shape = placed.world_shape();
    placed.m_seen_version = placed.owner().transform_version();

    // The trigger flag outranks the static one: a collider with both set goes among the triggers
    // and is watched.
    body_tree& tree = placed.m_trigger ? m_triggers : placed.m_static ? m_statics : m_movers;
    tree.m_layers |= layer_bit(placed.owner().layer());
    if (b.m_tree == &tree) return tree.update(b);
    // Reached on the first placing, on coming back, and when a changed flag calls for another
    // tree. Without a tree to leave, the removal does nothing.
    remove(b);
    // Zero means never placed. A collider that is switched off and on again keeps its serial, and
    // so its place in the order of results.
    if (b.m_serial == 0) b.m_serial = ++m_serial;
    b.m_tree = &tree;
    tree.insert(b);
    // Statics are left out of the per-frame list, and the flag prevents a second entry for a
    // collider that returns before `step` has dropped the first.
    if (&tree != &m_statics && !std::exchange(b.m_watched, true)) m_watched.emplace_back(placed);
}

void physics::place_admitted() {
    for (const ref<collider>& each : m_admitted) {
        if (each && each->is_live()) place(*each);
    }
    m_admitted.clear();
}

void physics::add_static(body& added) {
    added.m_serial = ++m_serial;
    added.m_tree = &m_statics;
    m_statics.insert(added);
}

void physics::remove(body& removed) {
    // Clearing the tree pointer first makes a repeated removal harmless. A watched collider stays
    // listed until the next `step`.
    if (body_tree* const tree = std::exchange(removed.m_tree, nullptr)) tree->remove(removed);
}

void physics::step() {
    place_admitted();
    std::erase_if(m_watched, [](const ref<collider>& each) {
        // Drops destroyed colliders and those outside any tree, so the loop below can use `m_tree`
        // without a check. Clearing the flag lets a collider be listed again later.
        if (each && !each->m_body.m_tree) each->m_body.m_watched = false;
        return !each || !each->m_body.m_watched;
    });
    // Nodes can change layer without moving, so both masks are rebuilt from the watched colliders
    // on each frame.
    m_movers.m_layers = m_triggers.m_layers = 0;
    for (const ref<collider>& each : m_watched) {
        each->follow_node();
        each->m_body.m_tree->m_layers |= layer_bit(each->owner().layer());
    }

    // Listeners may add colliders; those wait for the next frame.
    for (size_t i = 0, count = m_watched.size(); i < count; ++i) {
        // A query made by a listener places queued colliders and can grow `m_watched`, so the loop
        // goes by index up to a count taken beforehand.
        collider& each = *m_watched[i];
        if (each.m_body.m_tree == &m_triggers && !each.is_doomed()) sense(each);
    }
}

void physics::sense(collider& trigger) {
    using contact = collider::contact;
    const shape& area = trigger.m_body.m_shape;
    m_found.clear();
    m_movers.find_in_box(area.m_center, area.extents(), m_found);
    if (m_found.empty() && trigger.m_contacts.empty()) return;

    m_touching.clear();
    for (const body* each : m_found) {
        // Boxes in the tree are widened, so a find is only a candidate. `m_collider` is set for
        // each one, because a `static_box` goes into the statics and never among the movers.
        if (&each->m_collider->owner() != &trigger.owner() && overlaps(area, each->m_shape)) {
            m_touching.push_back({each->m_serial, each->m_collider});
        }
    }
    // The set differences and the binary search below need both lists ordered by serial.
    std::ranges::sort(m_touching, {}, &contact::m_serial);

    std::vector<contact> entered;
    std::vector<contact> left;
    // If the trigger held serials 3 and 5 and now touches 5 and 8, then 8 has entered, 3 has left
    // and 5 stays.
    std::ranges::set_difference(m_touching, trigger.m_contacts, std::back_inserter(entered), {}, &contact::m_serial,
                                &contact::m_serial);
    std::ranges::set_difference(trigger.m_contacts, m_touching, std::back_inserter(left), {}, &contact::m_serial,
                                &contact::m_serial);
    // Stored before any hook runs: if a hook switches the trigger off, `on_disable` clears the
    // contacts and nothing puts them back.
    trigger.m_contacts = m_touching;

    for (trigger_listener* listener : trigger.owner().get_all<trigger_listener>()) {
        const auto report = [&](const contact& touch, void (trigger_listener::*hook)(collider&)) {
            // Tested before each call, because an earlier hook may have destroyed the other
            // collider or switched off the trigger.
            if (!touch.m_other || !trigger.is_live()) return;
            guarded("a trigger", [&] { (listener->*hook)(*touch.m_other); });
        };
        for (const contact& each : left) report(each, &trigger_listener::on_trigger_exit);
        for (const contact& each : entered) report(each, &trigger_listener::on_trigger_enter);
        for (size_t i = 0; i < m_touching.size() && listener->m_wants_stay; ++i) {
            if (std::ranges::binary_search(entered, m_touching[i].m_serial, {}, &contact::m_serial)) continue;
            report(m_touching[i], &trigger_listener::on_trigger_stay);
        }
    }
}

template <class Search>
const std::vector<body*>& physics::gather(const query_filter& filter, Search search) {
    // Lets a query see colliders enabled earlier in the same frame. Those already placed are found
    // where they were last placed, even if their nodes have moved since.
    place_admitted();
    m_found.clear();
    search(m_statics);
    // The mask can skip a whole tree, but it says only what was seen there, so each body's own
    // layer is still checked below.
    if (filter.m_layers & m_movers.m_layers) search(m_movers);
    if (filter.m_triggers == triggers::include && (filter.m_layers & m_triggers.m_layers)) search(m_triggers);
    std::erase_if(m_found, [&](const body* each) {
        if (!(filter.m_layers & layer_bit(layer_of(*each)))) return true;
        collider* const found = each->m_collider;
        // `m_passes_through` runs while `m_found` is being filtered, so it must not start a query
        // itself.
        return found && (found->is_doomed() || (filter.m_passes_through && filter.m_passes_through(*found)));
    });
    return m_found;
}

std::optional<physics_hit> physics::raycast(vec3 origin, vec3 direction, float length, const query_filter& filter) {
    const vec3 way = direction_of(direction);
    const auto& candidates =
        gather(filter, [&](body_tree& tree) { tree.find_along(origin, origin + way * length, m_found); });
    return nearest_hit(candidates, [&](const shape& target) { return cast_ray(origin, way, length, target); });
}

std::optional<physics_hit> physics::linecast(vec3 from, vec3 to, const query_filter& filter) {
    // The direction need not have unit length, as `raycast` normalizes it. Two equal points give a
    // length of 0, for which nothing is found.
    return raycast(from, to - from, glm::distance(from, to), filter);
}

std::optional<physics_hit> physics::cast(const shape& moving, vec3 direction, float length,
                                         const query_filter& filter) {
    const vec3 way = direction_of(direction);
    const auto& candidates = gather(filter, [&](body_tree& tree) {
        // The tree is searched along the path of the shape's centre, with its extents making up
        // for its size.
        tree.find_along(moving.m_center, moving.m_center + way * length, m_found, moving.extents());
    });
    return nearest_hit(candidates, [&](const shape& target) { return cast_shape(moving, way, length, target); });
}

std::vector<physics_touch> physics::overlap(const shape& area, const query_filter& filter) {
    gather(filter, [&](body_tree& tree) { tree.find_in_box(area.m_center, area.extents(), m_found); });
    // The order of finds depends on how the tree is balanced; sorting by serial makes results
    // repeatable.
    std::ranges::sort(m_found, is_older);
    std::vector<physics_touch> touched;
    for (const body* each : m_found) {
        if (overlaps(area, each->m_shape)) touched.push_back({each->m_collider, layer_of(*each)});
    }
    return touched;
}

bool physics::overlaps_any(const shape& area, const query_filter& filter) { return !overlap(area, filter).empty(); }

const std::vector<body*>& physics::solids_near(vec3 center, vec3 extents) {
    return gather({}, [&](body_tree& tree) { tree.find_in_box(center, extents, m_found); });
}

}  // namespace dw
