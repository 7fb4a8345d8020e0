#pragma once

#include "platform/scene/node.h"

namespace dw {

struct s_t_main_chapter;
struct s_t_map;

/// The main chapters below this id are the camp.
inline constexpr int k_first_dungeon_chapter = 2;

/// Stands between choosing a map and entering it: its story, its targets and, for a main chapter, the sweep.
class ui_challenge : public component {
public:
    void fields(field_list& f) override { f("target_sub", m_target_sub); }
    void on_first_enable() override;

    void Init(const s_t_map& map);

    /// Takes the hero down the rope into a map, which closes the panels.
    static void enter(const s_t_map& map);

private:
    void show_targets(const s_t_map& map);
    void show_detail(const s_t_main_chapter& main);
    void show_sweeps_left();
    void sweep(const s_t_main_chapter& main);
    static void close();

    ref<node> m_target_sub;
};

}  // namespace dw
