#pragma once

#include "core/message_center.h"
#include "platform/widgets/paint/shade.h"

namespace dw {

class view;
struct s_t_shop_card;
enum class e_card_type;

/// The card shop of a run: offers to buy with the run's coins, to lock and to refresh. Play stands still meanwhile.
class ui_buy_card : public component, public IMessage {
public:
    void fields(field_list& f) override;
    void on_first_enable() override;
    void on_enable() override;
    void message(const s_message& message) override;

    void close();

private:
    struct offer {
        const s_t_shop_card* m_card = nullptr;
        bool m_locked = false;
    };

    void start_fresh();
    /// Deals new cards for purchase number `num` into the slots that are not locked.
    void show(int num);
    task<> show_card(int num);
    void update_card(size_t index, const s_t_shop_card& card);
    static void show_level(view slot, const s_t_shop_card& card);
    void set_locked(size_t index, bool locked);
    void buy(size_t index);
    void refresh();
    void update_price();
    void update_coins();
    void update_flops(e_card_type type);
    void show_detail(const s_t_shop_card& card);

    std::vector<ref<node>> m_cards;
    std::vector<shade> m_backgrouds;  ///< These three are by card class.
    std::vector<color> m_name_colors;
    std::vector<color> m_des_colors;
    std::vector<ref<node>> m_flops;  ///< The owned traps, buffs and skills.

    std::vector<offer> m_show_cards;
    bool first = true;
    bool m_reset = true;
    int m_reset_price = 0;
    int m_card_num = 0;
};

}  // namespace dw
