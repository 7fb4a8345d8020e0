#include "online/recharge_manager.h"
#include "panels/shop/rules/rewards.h"
#include "panels/shop/shop_panel.h"
#include "platform/widgets/controls/scroll.h"

namespace dw {
namespace {

constexpr int k_sound_button = 67;
constexpr int k_sound_not_yet = 80;

int start_page() { return vip::highest_claimable() > 0 ? vip::highest_claimable() : profile().m_vip + 1; }

}  // namespace

/// The diamond packs, the VIP bar, and a page for each VIP level with its one-time reward.
class ui_vip : public component {
public:
    void on_first_enable() override {
        view(this, "frame/level/detail").on_click(with_sound(k_sound_button, [this] { show_vip(start_page()); }));
        page()["frame/previous"].on_click(with_sound(k_sound_button, [this] { show_vip(m_page - 1); }));
        page()["frame/next"].on_click(with_sound(k_sound_button, [this] { show_vip(m_page + 1); }));
        page()["frame/close"].on_click([this] { page().hide(); });
    }

    void on_enable() override {
        at<scroll>("frame/gift").scroll_to_top();
        page().hide();
        show_recharge();
        show_level();
    }

private:
    view page() const { return view(this, "../ui_vip_detail"); }

    void show_recharge() {
        const view list = view(this, "frame/gift/root").clear();
        for (const s_t_gift& pack : config().m_gift) {
            if (pack.m_type != e_gift_diamonds) break;
            show_pack(list.add_row(at("pack_sub")), pack);
        }
    }

    void show_pack(view row, const s_t_gift& pack) {
        const int bought =
            std::min<int>(profile().m_gift_first_bonus.get(pack.m_id), std::ssize(pack.m_first_bonus) - 1);
        const int amount = pack.m_first_bonus.at(bought);
        row->set_name(std::to_string(pack.m_id));
        row["icon"].picture(pack.m_icon());
        row["des"].text(pack.m_des);
        row["amount/base"].text(pack.m_dimaonds).show(amount != pack.m_dimaonds);
        row["amount/arrow"].show(amount != pack.m_dimaonds);
        row["amount/now"].text(amount);
        row["bonus"].text(tr_with("t_localization_123", amount)).show(bought == 0);
        row["buy"].text(pack.m_price_lang).on_click(with_sound(k_sound_button, [this, &pack] {
            buy_gift(*this, pack, pack.m_name, true, [this] {
                show_recharge();
                show_level();
            });
        }));
    }

    void show_level() {
        const view bar(this, "frame/level");
        const s_t_vip* next = config().get_t_vip(profile().m_vip + 1);
        const int points = profile().get_res(e_res_slot_vip);
        bar["badge/num"].text(profile().m_vip);
        bar["tip"].show(next != nullptr);
        if (next)
            bar["tip"].text(tr_with("t_current_vip_02", next->m_vip) +
                            tr_with("t_current_vip_01", next->m_exp - points));
        bar["progress/fill"].fill(next ? ratio(points, next->m_exp) : 1);
        bar["progress/text"].text(next ? fmt::format("{}/{}", points, next->m_exp) : "MAX");
        bar["detail/reward_tip"].show(vip::highest_claimable() > 0);
    }

    void show_vip(int level) {
        m_page = config().get_t_vip(level) ? level : level - 1;
        const s_t_vip& row = need(config().get_t_vip(m_page), "the VIP level's row");
        const view frame = page().show()["frame"];
        frame["title"].text(tr_with("t_localization_102", row.m_vip));
        const view lines = frame["lines/root"].clear();
        for (const std::string& line : row.m_add_des) lines.add_row(at("add_tip_sub")).text(line);
        for (const std::string& line : row.m_des) lines.add_row(at("tips_sub")).text(line);
        frame["previous"].show(m_page > 1);
        frame["next"].show(config().get_t_vip(m_page + 1) != nullptr);

        frame["caption"].text(tr_with("t_localization_103", row.m_vip));
        show_rewards(frame["rewards"], create_items(row.m_reward_id, row.m_reward_num));
        const bool reached = profile().m_vip >= row.m_vip;
        const bool claimable = reached && !vip::has_get(row.m_vip);
        frame["Button"]
            .show(claimable)
            .text(tr("t_localization_104"))
            .on_click(with_sound(k_sound_button, [this, &row] { claim(row); }));
        frame["no"].show(!claimable).text(tr(reached ? "t_localization_105" : "t_localization_106"));
        frame["no"].on_click(with_sound(reached ? k_sound_button : k_sound_not_yet,
                                        [reached] { refuse(reached ? "100098" : "100099"); }));
    }

    void claim(const s_t_vip& row) {
        const item_list rewards = create_items(row.m_reward_id, row.m_reward_num);
        if (profile().is_bag_full(rewards)) return refuse("100001");
        vip::mark_claimed(row.m_vip);
        game().show_add_reward(rewards, false);
        show_vip(m_page);
        show_level();
    }

    int m_page = 1;
};
DW_COMPONENT(ui_vip);

}  // namespace dw
