#pragma once

#include <deque>

#include "panels/character/rules/card_draw.h"
#include "ui/framework/view.h"

namespace dw {

/// The overlay that offers a few cards for every run level gained. Play is paused while it is open.
class ui_select_card : public component {
public:
    void fields(field_list& f) override;
    void update() override;
    void on_disable() override;

    /// Queues an offer for each level gained since the last call, and opens when there is one.
    void Init();
    /// Lets play and the map's rounds go on.
    void close();

private:
    void show(int level);
    task<> show_card(int level);
    void fill_card(view card, const s_t_exp_flop& flop);
    void pick(view card, const s_t_exp_flop& flop);
    void hide_cards(const node* but = nullptr) const;
    view pick_effect() const { return view(m_cards.at(0), "../ui_card_pick"); }

    card_limits m_limits;
    std::vector<ref<node>> m_cards;
    std::vector<color> m_backgrouds;  ///< These three hold one colour each for skills, traps and boons.
    std::vector<color> m_name_colors;
    std::vector<color> m_des_colors;

    std::deque<int> actions;  ///< The levels whose picks are still to come.
    bool wait = false;        ///< An offer is on the table.
    bool first = true;
    bool m_picked = false;
    routine m_reveal;
};

}  // namespace dw
