#pragma once

#include "platform/anim/clip_mixer.h"

namespace dw {

/// Base of the two components that play clips. They move after all updates and before the late ones; a disabled one
/// holds its pose.
class animated : public component {
public:
    void fields(field_list& f) override;
    void on_create() override;
    void on_enable() override;
    void on_disable() override;

    /// Fired with the name of each clip event as it is passed.
    event<const std::string&> m_on_event;
    float m_speed = 1;

protected:
    virtual void animate(float step) = 0;
    void advance_clip(float step, float speed);

    /// The model whose clips are played: that of the node's `mesh_renderer` unless the template names another.
    std::shared_ptr<const model_data> m_clips;
    clip_mixer m_mixer;

private:
    friend class animation_system;
};

}  // namespace dw
