#pragma once

#include "platform/scene/node.h"

namespace dw {

class item;
class node_template;
class unit;
class unit_player;

enum class work_kind { none, remove, build, dig };
enum class dig_check { no, yes, outside };

/// The hero's work on the grid: it marks the cell ahead, and digs, builds or removes there when a job is done.
class unit_work : public component {
public:
    void fields(field_list& f) override;
    void start() override;

    /// Each frame without a job: looks for the next one.
    void Update_ex();
    void tag_update();
    /// Starts a dig at the nearest rock of a random direction.
    bool auto_dig();
    /// Sends the hero to stand at `place` for its job.
    void walk_to(vec3 place);
    /// True once the walk has come no nearer for a while, `gap` being what is left of it.
    bool is_held_up(float gap);
    void hide_tag();
    void start_work(work_kind state);

    /// The centre of the cell that holds `pos`.
    static vec3 gird_pos(vec3 pos);
    bool can_build(vec3 pos) const;
    dig_check can_dig(vec3 pos) const;
    bool exist_unit(vec3 pos) const;
    /// Chooses the hero's own trap or tower at `pos` for removal.
    bool exist_build(vec3 pos);

    void dig_completed();
    void build_start();
    void build_completed();
    void remove_completed();
    /// The unit that a build item makes, at the level that the run has unlocked; 0 when the item names none there.
    int get_trap_unit(const item& citem) const;
    /// Leaves build mode.
    void build_down();
    /// The same, and puts the tool box away.
    void clear_build();

    work_kind m_state = work_kind::none;
    vec3 m_work_pos{};              ///< Where the hero stands to work.
    vec3 m_work_target{};           ///< The centre of the cell worked on.
    std::shared_ptr<item> m_build;  ///< Set in build mode.
    ref<unit_player> m_unit_player;
    ref<node> m_remove_build;
    bool m_auto_dig = false;

private:
    unit& hero() const;
    void place_markers();
    void retry_auto_dig();
    void raise(unit& built);

    std::shared_ptr<node_template> m_build_tag_res, m_build_effect_res, m_dig_tag_res;
    ref<node> m_build_tag, m_build_effect, m_dig_tag;
    vec3 m_tag_position{};
    bool m_retry_waits = false;
    float m_walk_gap = 0;    ///< The nearest that the walk to the place of work has come so far.
    float m_walk_since = 0;  ///< When it last came nearer.
};

}  // namespace dw
