#pragma once

#include "platform/scene/node.h"

namespace dw {

class label;
class slider;
struct scene_load;

/// A progress bar that stands on screen while a scene loads: for at least a second, and one more once it is full.
class progress_screen : public component {
public:
    void fields(field_list& f) override;
    void update() override;

    void start_load_scene(std::string name);
    void init();
    virtual void end();

    /// Run once when the scene is in place and the bar is full. Set it right after `start_load_scene`.
    callback m_action;

protected:
    virtual void on_load_started() {}
    /// Right after `m_action`, while the full bar still stands.
    virtual void on_loaded() {}

private:
    void show_progress();

    ref<slider> m_progress_bar;
    ref<label> m_text;
    float m_progress = 0;
    std::shared_ptr<const scene_load> m_async;
    std::string m_name;
};

/// The boot scene's bar, which loads the main scene.
class starter : public progress_screen {
public:
    void start() override;
};

/// The loading screen of the running game. It posts "start_loading" and "end_loading".
class loading : public progress_screen {
public:
    void end() override;

private:
    void on_load_started() override;
    void on_loaded() override;
};

}  // namespace dw
