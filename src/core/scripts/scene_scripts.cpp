// Small components that scenes and templates attach to things. No code calls them.

#include "core/sys.h"
#include "platform/anim/clip_player.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/render/display.h"
#include "platform/scene/node_template.h"
#include "ui/framework/ui_manager.h"

namespace dw {

/// Lets the player turn a model preview by dragging, once its panel has posted "unit_rotation".
class mouse_rotate : public component, public IMessage {
public:
    void fields(field_list& f) override {
        f("unit_root", m_unit_root);
        f("speed", m_speed);
        f("auto_rot", m_auto_rot);
        f("restart", m_restart);
    }

    void start() override {
        m_q = owner().local_rotation();
        bus().add_handle(this);
    }

    void message(const s_message& message) override { m_start |= message.m_type == "unit_rotation"; }

    void update() override {
        if (m_auto_rot > 0) turn(owner(), delta_time() * m_auto_rot);
        if (!game().get_mouse_button(0)) return let_go();
        if (!m_start) return;
        const vec3 pointer = game().get_mouse_position();
        if (std::exchange(m_mouse_button, true) && m_unit_root)
            turn(*m_unit_root, (m_mouse_pos.x - pointer.x) * m_speed);
        m_mouse_pos = pointer;
    }

private:
    static constexpr float k_spring_rate = 5;

    static void turn(node& target, float degrees) { target.set_local_euler(target.local_euler() + k_up * degrees); }

    void let_go() {
        m_mouse_button = m_start = false;
        if (m_restart) owner().set_local_rotation(blend(owner().local_rotation(), m_q, delta_time() * k_spring_rate));
    }

    ref<node> m_unit_root;
    float m_speed = 1;       ///< Degrees to a pixel.
    float m_auto_rot = 0;    ///< Degrees a second that it turns by itself.
    bool m_restart = false;  ///< Springs back when let go.
    quat m_q = k_no_rotation;
    bool m_start = false;
    bool m_mouse_button = false;
    vec3 m_mouse_pos{};
};
DW_COMPONENT(mouse_rotate);

/// Enlarges the title's backdrop to fill a screen that is wider than 16:9.
class login_scene : public component {
public:
    void fields(field_list& f) override { f("back", m_back); }

    void start() override {
        constexpr float k_designed_shape = 1.778F;
        const vec2 screen = use<display>().size();
        m_back->set_local_scale(m_back->local_scale() * std::max(ratio(screen.x, screen.y) / k_designed_shape, 1.0F));
    }

private:
    ref<node> m_back;
};
DW_COMPONENT(login_scene);

/// Keeps its node facing another.
class look_at : public component {
public:
    void fields(field_list& f) override {
        f("target", m_target);
        f("up", m_up);
    }

    void update() override {
        if (m_target) owner().set_rotation(look_rotation(m_target->position() - owner().position(), m_up));
    }

private:
    ref<node> m_target;
    vec3 m_up = k_up;
};
DW_COMPONENT(look_at);

/// Swaps its node for a crushed version when something tagged "crushObj" runs into it.
class colliderCheck : public component, public trigger_listener {
public:
    void fields(field_list& f) override { f("crushModel", crushModel); }

    void on_trigger_enter(collider& other) override {
        if (other.owner().tag() != "crushObj" || is_doomed()) return;
        instantiate(crushModel, owner().position(), owner().rotation());
        owner().destroy();
    }

private:
    std::string crushModel;
};
DW_COMPONENT(colliderCheck);

/// Plays one of two deaths, so that a row of remains does not look stamped out.
class randomAnimPlayer : public component {
public:
    void start() override { at<clip_player>(".").play(random_int(0, 2) == 0 ? "death01" : "death02"); }
};
DW_COMPONENT(randomAnimPlayer);

/// For trying the handbook out from any scene: bind a button to `test.OpenHandbook`.
class test : public component {
public:
    void methods(method_list& m) override { m("OpenHandbook", this, &test::OpenHandbook); }
    void start() override { owner().keep_alive(); }
    void OpenHandbook() { ui().show("ui_handbook"); }
};
DW_COMPONENT(test);

/// Keeps a decal flat on the ground under its node, however that is lifted or tilted.
class test2 : public component {
public:
    void fields(field_list& f) override { f("decal", m_decal); }

    void update() override {
        m_decal->set_position(flat(owner().position()));
        m_decal->set_rotation(from_yaw(owner().euler().y));
    }

private:
    ref<node> m_decal;
};
DW_COMPONENT(test2);

}  // namespace dw
