#pragma once

#include <string>

#include "platform/scene/node.h"

namespace dw {

class story_player;

/// Plays story scripts (docs/stories.md) over the running game: `story_manager::_instance->talk("guide_begin")`.
class story_manager : public component {
public:
    static inline ref<story_manager> _instance;

    void fields(field_list& f) override;
    void on_create() override;

    /// Once after login, before any story.
    void Init();

    /// Starts "story/" + filename and returns at once. A story that cannot be played hands control back a frame later.
    void talk(const std::string& filename);

    /// Ends the story and gives the game back to the player.
    void SwitchToAdventureMode(bool reset_state = true, bool wait_ui = false);
    void SwitchToNovelMode();

    /// Skips: goes on at the playing script's label "skip", or ends a story that has none.
    void GotoIngoreLabel();

    /// Pauses on the playing story's behalf, which end with it if it fails or another story cuts it off.
    void pause_play(bool pause);
    void pause_time_events(bool pause);

    story_player& player() const { return *m_player; }

private:
    void lift_pauses();

    ref<story_player> m_player;
    bool m_pauses_play = false;
    bool m_pauses_time_events = false;
};

}  // namespace dw
