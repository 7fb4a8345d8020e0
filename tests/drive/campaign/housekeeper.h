#pragma once

#include "drive/driver.h"
#include "player/items/item_fwd.h"

namespace dw {

struct s_t_map;

/// Does the rounds of the camp between two descents, by clicks alone: rewards, chests, gear, the smith and talents.
class housekeeper {
public:
    explicit housekeeper(driver& game) : m_game(game) {}

    /// Answers and closes everything until the camp takes clicks.
    void settle();
    void do_the_rounds();

    /// Enters the newest map of its list, which must be this one.
    void set_out(const s_t_map& map);
    void fill_belt();
    void go_home();

private:
    void claim_missions();
    void collect_idle_rewards();
    void sweep();
    void open_chests();
    void open_parcels();
    void wear_the_best();
    void decompose_the_rest();
    void enhance();
    void learn_talents();

    /// Clicks when that is possible, and then answers what pops up.
    bool press(std::string_view path);
    bool press_icon(const item_ptr& shown);
    void answer_pop_ups();
    void open_smithy(std::string_view tab);

    driver& m_game;
};

}  // namespace dw
