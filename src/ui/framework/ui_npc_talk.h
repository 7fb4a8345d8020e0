#pragma once

#include "platform/scene/node.h"

namespace dw {

struct s_t_npc;

/// A character of the camp greets the player and offers its services, each a tab of its panel.
class ui_npc_talk : public component {
public:
    void on_first_enable() override;

    void Init(int id);
    static void show_story(const s_t_npc& npc);

private:
    void add_option(int index);
    static void play_sound_on(int npc_id);
    static void play_sound_off(int npc_id);

    const s_t_npc* m_npc = nullptr;
};

}  // namespace dw
