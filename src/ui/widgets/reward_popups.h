#pragma once

#include "platform/scene/node.h"
#include "player/items/item_fwd.h"

namespace dw {

class skill;
struct s_t_build;
struct s_t_first_unlock;
struct s_t_gune;

/// Shows a list of rewards and grants them: items at once, experience when the list goes away, so that a level-up
/// does not open on top of it. Each grant is saved as it is made. `sys::show_add_reward` opens it.
class ui_add_reward : public component {
public:
    void fields(field_list& f) override { f("grid", m_grid); }
    void on_first_enable() override;
    void on_disable() override;

    /// `action` runs when the player closes the list.
    void init(const item_list& items, const callback& action);

private:
    void close(const callback& action);
    void defer_experience();
    static void grant(item_list& experience);

    ref<node> m_grid;
    item_list m_experience;  ///< Of the list on show.
    item_list m_overdue;     ///< Of lists that were swept away or replaced.
};

/// The banner for one new thing. When it closes, its picture may fly to a button of the HUD.
class ui_get_tip : public component {
public:
    void on_first_enable() override;

    /// `target` is "bag", "build" or empty.
    void init(const std::string& title, const item_ptr& citem, const std::string& target);
    void init(const std::string& title, const std::shared_ptr<skill>& cskill);
    void init(const std::string& title, const s_t_gune& cgune);
    void init(const std::string& title, const s_t_build& cbuild);
    void init(const s_t_first_unlock& unlock);

private:
    struct look {
        const char* m_back;
        bool m_shines;
    };

    template <class Row>
    void Init(look style, const std::string& title, const Row& row, const std::string& icon);

    std::string m_type;
    std::string m_icon;
};

/// Flies copies of pictures across the interface; the target gives a punch as each lands.
class ui_get_effect : public component {
public:
    void fields(field_list& f) override { f("time", m_flight_time); }

    /// `start` is a world position of the interface.
    void init(vec3 start, node& target, const std::string& icon, float delay, const callback& action);

private:
    float m_flight_time = 0.6F;
};

}  // namespace dw
