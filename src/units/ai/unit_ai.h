#pragma once

#include "core/message_center.h"
#include "platform/scene/node.h"

namespace dw {

class ai_find_target;
class nav_agent;
class skill;
class unit;
class unit_data;
class unit_move;
class unit_player;

/// How an actor picks its targets and what it does without one.
enum class ai_type { defense, charge, patrol, hunter, attack };

/// Base of every brain, the hero's controller included: it links the actor's parts, picks skills and walks.
class unit_ai : public component, public IMessage {
public:
    void fields(field_list& f) override;
    void on_create() override;
    void start() override;
    void on_destroy() override;
    void message(const s_message& message) override;

    /// Gives the actor its skills and its target finder. False, with the brain switched off, on a preview copy.
    bool init();
    /// Whether the actor may act in this frame; it is brought to a stop when it may not.
    bool activate();

    // Targets and skills

    bool has_target() const { return static_cast<bool>(m_skill_target); }
    void find_enemy() { find_enemy(m_ai_find_target.get(), true); }
    /// Takes the pick of a finder, which is first set searching if `activate` is given.
    void find_enemy(ai_find_target* ai, bool activate);
    /// True when rock or a wall hides the target.
    bool raycast(const node& target) const;
    std::vector<std::shared_ptr<skill>>& get_skills() const;
    /// Makes the last skill that is ready the current one.
    void select_skill();
    void release_skill();
    /// The follow-up of a cast that has ended.
    void release_skill_end();

    // Walking

    /// Walks toward a point, around obstacles if the actor has a path agent.
    void unit_move(vec3 pos);
    /// Steers along `m_move`.
    void unit_move();
    void stop_move(bool anim);
    /// Sidesteps when stuck.
    bool avoid();
    /// Eases out of an actor that it touches.
    void push();
    /// What it does without a target: follow, search, patrol or go home.
    void go_target();
    /// Sends it to look at a place and wait there a while.
    void set_search(vec3 pos);

    ref<unit> m_unit;
    ref<dw::unit_move> m_unit_move;
    ref<unit_player> m_player;  ///< Set on the hero only.
    ref<nav_agent> m_ai_path;
    ref<ai_find_target> m_ai_find_target;
    ai_type m_ai_type = ai_type::defense;
    std::shared_ptr<skill> m_skill;  ///< The one it will use next.
    bool m_release_skill = false;    ///< A cast has not been followed up yet.
    ref<unit> m_skill_target;
    vec3 m_move{};
    std::vector<vec3> m_paths;  ///< The route; fill it before the brain starts.
    size_t m_path_id = 0;
    vec3 m_home_pos{};
    vec3 m_target_pos{};
    float m_search_time = 0;
    ref<unit> m_follow;
    ref<unit_ai> m_move_target;  ///< The leader of a marching line.
    float m_step_dis = 1;

protected:
    /// Where the target stands for the current skill.
    enum class reach { too_far, in_reach, too_close };

    unit_data& data() const;
    vec3 position() const { return owner().position(); }
    bool is_bound() const;
    /// The skill or the actor's action is still under way.
    bool is_casting() const;
    /// During a cast: faces the target, or keeps after it if the cast is a moving one.
    void track_target();
    void face(vec3 point);
    /// Walks up to the target, backs off from it or stops to cast, and answers which. One that cannot walk gives it up.
    reach take_position();
    void aim_cast();

private:
    void follow();
    void next_route_point();

    bool m_follow_summoner = false;
    vec3 m_old_position{};
    float m_avoid_right = 1;
    int m_avoid_num = 0;
    float m_avoid_time = 0;
    vec3 m_avoid_dir{};
};

}  // namespace dw
