/*
 * Keeps a roster of the enabled clip components and steps them in the animation phase of each
 * frame. A component joins on enable and leaves on disable; its `animate` moves the mixer through
 * advance_clip, which hands passed clip events to m_on_event.
 */
#include "platform/anim/animated.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/asset_field.h"

namespace dw {

class animation_system : public roster<animated> {
public:
    animation_system() {
        each_frame(phase::animation, [this] { step(); });
    }

private:
    // The live check matters because the copy still lists a component that an earlier one's event
    // has just disabled.
    void step() {
        // A copy, because an event may switch any of them on or off.
        for (animated* each : std::vector(members()))
            if (each->is_live()) guarded("an animation", [&] { each->animate(delta_time()); });
    }
};

void animated::fields(field_list& f) {
    f("clips", m_clips);
    f("speed", m_speed);
}

void animated::on_create() {
    if (const ref<mesh_renderer> shown = get<mesh_renderer>(); shown && !m_clips) m_clips = shown->m_model;
}

void animated::on_enable() { use<animation_system>().add(*this); }

void animated::on_disable() { use<animation_system>().remove(*this); }

void animated::advance_clip(float step, float speed) {
    for (const std::string& name : m_mixer.advance(step, speed * m_speed)) m_on_event(name);
}

}  // namespace dw
