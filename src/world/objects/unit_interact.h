#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/collider.h"

namespace pugi {
class xml_node;
}

namespace dw {

class unit;
class unit_create;

/// Something that the hero can use: a door, a chest, a stela. It offers itself while the hero stands in its trigger.
class unit_interact : public component, public trigger_listener {
public:
    void fields(field_list& f) override;
    void start() override;
    void on_disable() override;
    void on_trigger_enter(collider& other) override;
    void on_trigger_exit(collider& other) override;

    /// Takes the settings that an "interact" element of a scene file has.
    void Init(const pugi::xml_node& xe);

    /// Whether it can be used now; with `ctip` the player is told why not.
    bool can_activate(bool ctip) const;

    /// One attempt to use it.
    void activate(bool tip = false);

    /// A skill hit it.
    void chain();

    /// Puts it into its used state without running anything.
    void already();
    void sleep() { m_activate = true; }
    void reset() { m_activate = false; }

    std::vector<int> m_items;  ///< Pairs of item id and count that using it consumes.
    std::vector<ref<unit_create>> m_guards;
    ref<unit> m_unit;
    std::string m_player_action;
    std::string m_activate_action;
    std::string m_pick;       ///< The icon of the HUD's work button.
    bool m_activate = false;  ///< Used up.
    bool m_single = true;
    bool m_reset = false;
    std::string m_start_event_id;
    std::string m_activate_event_id;
    bool m_chai = true;  ///< A skill hit may use it.
    bool m_need_beans = false;

    std::vector<std::function<bool()>> CanActivate;
    event<> FailActivate;  ///< With a listener here a refusal shows no tip.
    event<> Activate;

private:
    bool is_guarded() const;
    void run_scene_events(const std::string& ids);
};

}  // namespace dw
