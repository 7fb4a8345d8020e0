// Small components that templates carry to adjust how a thing looks and sounds. No code calls them.

#include "core/sys.h"
#include "platform/audio/audio_source.h"
#include "platform/render/light.h"

namespace dw {

/// Gives its node a light of its own while it is shown: the scene's lights and fog go off.
class scene_lighting : public component {
public:
    void fields(field_list& f) override { f("ambient_light", m_ambient_light); }

    void on_enable() override {
        for (light* each : use<roster<light>>().members()) {
            if (each->m_layers.has(0) && !each->owner().is_under(owner())) m_lights.emplace_back(each);
        }
        for (const ref<light>& each : m_lights) each->owner().set_active(false);
        atmosphere& air = use<atmosphere>();
        m_old_ambient_light = std::exchange(air.m_ambient, m_ambient_light);
        m_fog = std::exchange(air.m_fog, false);
    }

    void on_disable() override {
        for (const ref<light>& each : std::exchange(m_lights, {})) {
            if (each) each->owner().set_active(true);
        }
        use<atmosphere>().m_ambient = m_old_ambient_light;
        use<atmosphere>().m_fog = m_fog;
    }

private:
    color m_ambient_light = k_white;
    color m_old_ambient_light = k_white;
    bool m_fog = false;
    std::vector<ref<light>> m_lights;
};
DW_COMPONENT(scene_lighting);

/// Reveals some nodes a moment after its own is shown.
class delay_show : public component {
public:
    void fields(field_list& f) override {
        f("objects", m_objects);
        f("delay", m_delay);
    }

    void on_enable() override {
        on_disable();
        after(m_delay, [this] { set_active(true); });
    }

    void on_disable() override {
        cancel_timers();
        set_active(false);
    }

private:
    void set_active(bool show) {
        for (const ref<node>& each : m_objects) {
            if (each) each->set_active(show);
        }
    }

    std::vector<ref<node>> m_objects;
    float m_delay = 1;
};
DW_COMPONENT(delay_show);

/// Keeps an effect upright whatever its parent does.
class fixed_effect : public component {
public:
    void update() override { owner().set_rotation(k_no_rotation); }
};
DW_COMPONENT(fixed_effect);

/// Scales the sounds on its node by the player's effect volume.
class sound_controller : public component {
public:
    void on_create() override {
        for (audio_source* each : owner().get_all<audio_source>()) {
            m_audios.emplace_back(each);
            m_volume.push_back(each->volume());
        }
    }

    void on_enable() override { update(); }

    void update() override {
        for (size_t i = 0; i < m_audios.size(); ++i) m_audios[i]->set_volume(game().m_sound_volume() * m_volume[i]);
    }

private:
    std::vector<float> m_volume;
    std::vector<ref<audio_source>> m_audios;
};
DW_COMPONENT(sound_controller);

}  // namespace dw
