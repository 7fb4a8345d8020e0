#pragma once

#include "platform/scene/node.h"

// The small components that serve an actor's `unit`.

namespace dw {

class cloth;
class cloth_collider;
class mesh_renderer;
class unit;
struct material;

/// Lets the actor above flash and swap the material of this node's mesh. Actors give one to each mesh of their model.
class unit_render_part : public component {
public:
    void start() override;
    void on_destroy() override;

    void white(float value);
    void set_mat(std::shared_ptr<const material> replacement);
    void restart_mat() { set_mat(m_mats); }

private:
    std::shared_ptr<const material> m_mats;
    ref<unit> m_unit;
    ref<mesh_renderer> m_renderer;
};

/// A corpse: it rests, sinks and is gone.
class unit_die : public component {
public:
    void start() override;
    void update() override;

private:
    float m_time = 5;
    float m_delay = 5;
};

/// Hands the events of this node's clips to the actor above, whose "event_id" entries wait for them.
class anim_event : public component {
public:
    void on_create() override;
    void input_event(const std::string& key);

private:
    ref<unit> m_unit;
};

/// Runs the script's entries for one state of this node's animator. Fields: `state`, `loop`, `debug`.
class unit_action : public component {
public:
    /// Gives the node one for that state, unless its template already did.
    static void hook_up(node& animated, const std::string& state);

    void fields(field_list& f) override;
    void on_create() override;

private:
    struct unit_action_set {
        float m_time;  ///< As a share of the clip.
        std::string m_value;
    };

    void take_entries();
    void enter();
    void advance(float normalized_time);
    void leave();

    std::string m_name = "null";
    bool m_loop = false;  ///< Run the entries that are due in every frame, not once a lap.
    bool m_debug = false;
    ref<unit> m_unit;
    std::vector<unit_action_set> m_values;
    std::vector<std::string> m_enter_actions;
    std::vector<std::string> m_exit_actions;
    size_t m_pos = 0;
    int m_index = 0;  ///< The laps done at the last update.
};

/// Keeps a cloth piece out of the chosen regions of the actor that wears it.
class cloth_addcollider : public component {
public:
    void fields(field_list& f) override;
    void start() override;

private:
    ref<cloth> m_base_cloth;
    bool m_heards_collide = false, m_upper_collide = false, m_lower_collide = false, m_body_collide = false,
         m_hip_collide = false, m_thigh_collide = false, m_calf_collide = false;
};

/// Keeps this node's cloth out of the listed colliders.
class add_collider : public component {
public:
    void fields(field_list& f) override;
    void start() override;

private:
    std::vector<ref<cloth_collider>> m_lists;
};

}  // namespace dw
