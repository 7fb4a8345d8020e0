#pragma once

#include <string>

#include "core/message_center.h"
#include "platform/physics/collider.h"

namespace dw {

/// A named part of a map, which announces itself whenever the hero walks in.
class unit_area : public component, public trigger_listener {
public:
    void Init(std::string code);
    void on_trigger_enter(collider& other) override;

    std::string m_name_code;
};

/// One of two interactables of the same `m_point`, each of which leads to the other.
class unit_teleport : public component {
public:
    void start() override;
    void activate() const;

    std::string m_point;
};

/// A hint in the world, which the messages "display_tip_effect" and "hide_tip_effect" switch by kind and name.
class unit_tipeffect : public component, public IMessage {
public:
    static constexpr int k_dig_hint = 1;

    void on_create() override;
    void on_enable() override;
    void message(const s_message& message) override;

    void Init(int kind, std::string name);
    void display();
    void hide();

    int type = 0;
    std::string id;

private:
    bool m_hidden = false;
};

/// A built anvil, which makes way once `max_num` newer ones have been built.
class unit_anvil : public component, public IMessage {
public:
    void fields(field_list& f) override { f("max_num", max_num); }
    void start() override;
    void message(const s_message& message) override;
    void remove();

    int clear_count = 0;
    int max_num = 1;
};

}  // namespace dw
