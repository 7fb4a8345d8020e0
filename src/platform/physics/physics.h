#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/physics/body_tree.h"
#include "platform/physics/collider.h"

namespace dw {

inline constexpr unsigned k_all_layers = ~0U;

enum class triggers { ignore, include };

/// What a query looks at. A bare layer mask converts to it.
struct query_filter {
    query_filter(unsigned layers = k_all_layers, triggers with = triggers::ignore)
        : m_layers(layers), m_triggers(with) {}

    unsigned m_layers;
    triggers m_triggers;
    std::function<bool(collider&)> m_passes_through;  ///< Optional: the colliders to leave out.
};

/// Something that a query found.
struct physics_touch {
    collider* m_collider = nullptr;  ///< None for a `static_box`.
    int m_layer = 0;
};

struct physics_hit : physics_touch, shape_hit {};

/// The collision world: casts, overlaps and trigger reports. There are no dynamics.
/// A node's new place or layer is noticed in the frame's physics phase; a character controller's own moves at once.
class physics : public service {
public:
    physics();

    /// The nearest hit. Like all casts it does not hit what it starts inside, and `direction` may have any length.
    std::optional<physics_hit> raycast(vec3 origin, vec3 direction, float length, const query_filter& filter = {});
    std::optional<physics_hit> linecast(vec3 from, vec3 to, const query_filter& filter = {});
    /// Sweeps a `shape::sphere`, `shape::box` or `shape::capsule`.
    std::optional<physics_hit> cast(const shape& moving, vec3 direction, float length, const query_filter& filter = {});

    /// All that the shape touches, oldest first.
    std::vector<physics_touch> overlap(const shape& area, const query_filter& filter = {});
    bool overlaps_any(const shape& area, const query_filter& filter = {});

    /// The solid bodies whose bounds come near a box. The list is good until the next query.
    const std::vector<body*>& solids_near(vec3 center, vec3 extents);

    /// The height of the flat ground that character controllers fall to.
    float m_ground_height = 0;

private:
    friend class collider;
    friend class static_box;

    void admit(collider& enabled);
    void place(collider& placed);
    void place_admitted();
    void add_static(body& added);
    void remove(body& removed);

    void step();
    void sense(collider& trigger);

    template <class Search>
    const std::vector<body*>& gather(const query_filter& filter, Search search);

    body_tree m_statics{0};
    body_tree m_movers{0.4F};
    body_tree m_triggers{0.4F};
    std::vector<ref<collider>> m_admitted;  ///< Enabled, but not placed yet: their maker may still be moving them.
    std::vector<ref<collider>> m_watched;   ///< The triggers and the colliders that may move.
    std::vector<body*> m_found;
    std::vector<collider::contact> m_touching;
    std::uint64_t m_serial = 0;
};

}  // namespace dw
