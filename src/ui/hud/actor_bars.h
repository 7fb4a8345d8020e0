#pragma once

#include "core/message_center.h"
#include "platform/widgets/rect.h"

namespace dw {

class image;
class label;
class slider;
class unit;

/// The bar that floats over an actor. It shows for a while after a change, and goes when its actor does.
class hp_prg : public component {
public:
    /// A new bar for the actor, beneath the older ones.
    static node& create(unit& actor);

    void fields(field_list& f) override;
    void start() override;
    void late_update() override;

    /// Rebuilds the row of the actor's buffs.
    void update_buffer();

    ref<unit> m_unit;

private:
    void alpha();
    void show();

    ref<rect> m_root;
    ref<slider> m_hp;
    ref<slider> m_mp;
    ref<node> m_buffer_root;
    ref<node> m_buffer_icon;
    ref<label> m_level;
    float m_hp_value = 0;
    float m_mp_value = 0;
    float m_alpha = 0;  ///< Counts down in seconds; the bar fades during the last.
};

/// The name that floats over a character.
class ui_name_tag : public component {
public:
    static node& create(unit& actor);

    void start() override;
    void late_update() override;

    ref<unit> m_unit;
};

/// A fixed bar, "prg" and "text", for a value of one actor.
class ui_value_prg : public component {
public:
    void fields(field_list& f) override { f("hero", m_of_hero); }
    void on_enable() override;

    ref<unit> m_unit;

protected:
    void show(float value, float max);

private:
    bool m_of_hero = false;
    vec2 m_drawn{-1};
};

class ui_hp_prg : public ui_value_prg {
public:
    void update() override;
};

class ui_mp_prg : public ui_value_prg {
public:
    void update() override;
};

/// Shows the bar "hp" for the nearest boss. Walking away from a boss keeps its bar.
class ui_boss_hp : public component, public IMessage {
public:
    void on_create() override;
    void message(const s_message& message) override;

private:
    void update_show();
    void pick_nearest();

    std::vector<ref<unit>> m_boss;
    ref<unit> m_target_boss;
};

}  // namespace dw
