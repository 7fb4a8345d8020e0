#include "panels/shop/rules/rewards.h"
#include "panels/shop/shop_panel.h"
#include "platform/widgets/controls/scroll.h"
#include "ui/widgets/icons.h"

namespace dw {
namespace {

constexpr int k_pass_gift = 200001;
constexpr int k_milestone_step = 10;

const s_t_gamepass* next_level() { return config().get_t_gamepass(profile().m_gamepass_level + 1); }
int row_count() { return static_cast<int>(config().m_gamepass.size()); }

}  // namespace

/// The season pass: forty days of levels, each with a free reward and one for holders of the pass.
class ui_passpack : public component, public IMessage {
public:
    void fields(field_list& f) override {
        f("sub", m_sub);
        f("item_icon", m_item_icon);
        f("root", m_root);
        f("index", m_index);
        f("reached", m_reached);
        f("unreached", m_unreached);
    }

    void on_first_enable() override {
        view(this, "close").on_click([] { close_to_camp(); });
        view(this, "levelup").on_click([this] { buy_level(); });
        view(this, "buy").on_click([this] { buy_pass(); });
        view(this, "get").on_click([this] { get_reward(); });
        bus().add_handle(this);
        for (int level = 1; level < row_count(); ++level)
            create_sub(need(config().get_t_gamepass(level), "a level of the season pass"));
    }

    void on_enable() override {
        Init();
        count_down_while_shown(*this, [this] { count_time(); });
    }

    void update() override { update_right(false); }

    /// The season may just have ended.
    void message(const s_message& message) override {
        if (is_live() && (message.m_type == "reset_player_day" || message.m_type == "refresh_shop_re")) ui().hide();
    }

private:
    static const s_t_gift& pass() { return need(config().get_t_gift(k_pass_gift), "the season pass's row"); }

    void Init() {
        update_level();
        view(this, "buy").show(!profile().m_gamepass).text(tr_with("pass_unlock", pass().m_price_lang));
        for (const auto& [row, level] : m_gamepass_obj) update_sub_obj(row, *level);
        update_right(true);
    }

    void count_time() {
        const int days = season::days_left();
        view(this, "time").text(days > 0 ? tr_with("t_localization_494", days) : tr("t_localization_499"));
    }

    void update_level() {
        const s_t_gamepass* next = next_level();
        const view header(this, "level");
        header["badge/num"].text(profile().m_gamepass_level);
        header["progress/fill"].fill(next ? ratio(profile().m_gamepass_exp, next->m_exp) : 1);
        header["des"].show(next != nullptr);
        if (next) header["des"].text(tr_with("t_localization_491", next->m_exp - profile().m_gamepass_exp));
        view(this, "levelup").show(next != nullptr);
    }

    void create_sub(const s_t_gamepass& level) {
        const view row = view(m_root).add_row(m_sub);
        row->set_name(std::to_string(level.m_id));
        fill_row(row, level);
        m_gamepass_obj.emplace_back(*row, &level);
    }

    void fill_row(view row, const s_t_gamepass& level) const {
        row["level/text"].text(fmt::format("Lv.{}", level.m_id));
        const auto fill_frame = [](view frame, const item_ptr& reward) {
            frame["root"].add_item(reward).on_click([reward] { show_item_detail(reward); });
        };
        row["free/root"].list(m_item_icon, items_from_pairs(level.m_item_free), fill_frame);
        row["pay/root"].list(m_item_icon, items_from_pairs(level.m_item_vip), fill_frame);
    }

    void update_sub_obj(view row, const s_t_gamepass& level) const {
        const bool reached = profile().m_gamepass_level >= level.m_id;
        row["level/text"].tint(reached ? m_reached : m_unreached);
        show_track(row["free/root"], reached, profile().m_gamepass_get >= level.m_id);
        show_track(row["pay/root"], reached && profile().m_gamepass, profile().m_gamepass_get_vip >= level.m_id);
    }

    static void show_track(view track, bool open, bool claimed) {
        for (node* frame : track->children()) {
            frame->get_below<ui_item_icon>()->set_unavailable(claimed);
            view(*frame, "check").show(claimed);
            view(*frame, "lock").show(!open);
            view(*frame, "reward_tip").show(open && !claimed);
        }
    }

    /// Shows the next milestone beyond the part of the list that is in view.
    void update_right(bool force) {
        const float beyond_view = static_cast<float>(std::ssize(m_gamepass_obj) - m_index);
        const int last_in_view =
            m_index + to_int(std::ceil(m_root->at<scroll>("..").normalized_position().x * beyond_view));
        int milestone = std::max(1, (last_in_view + k_milestone_step - 1) / k_milestone_step) * k_milestone_step;
        if (row_count() < milestone) milestone -= k_milestone_step;
        const s_t_gamepass* level = config().get_t_gamepass(milestone);
        if (!level || (std::exchange(m_now_index, milestone) == milestone && !force)) return;
        fill_row(view(this, "frame/right"), *level);
        update_sub_obj(view(this, "frame/right"), *level);
    }

    void get_reward() {
        const item_list items = season::unclaimed();
        if (items.empty()) return refuse("100424");
        if (profile().is_bag_full(items)) return refuse("背包已满");
        season::mark_claimed();
        game().show_add_reward(items, false);
        Init();
    }

    void buy_level() {
        if (!next_level()) return game().show_tip("error");
        const int price = config().get_const_int("gamepass_price");
        const auto can_pay = [price] {
            if (!profile().has_item(Constants::DiamondId, price)) refuse("资源不足");
            return profile().has_item(Constants::DiamondId, price);
        };
        ui().show_confirm_buy(tr("pass_buy_level"),
                              tr_with("t_localization_498", config().get_const_float("gamepass_price")),
                              create_item(Constants::GamePassId, next_level()->m_exp),
                              create_item(Constants::DiamondId, price), can_pay, [this] { Init(); });
    }

    void buy_pass() {
        if (profile().m_gamepass) return log_info("已购买通行证！");
        buy_gift(*this, pass(), pass().m_des, false, [this] { Init(); });
    }

    ref<node> m_sub;
    ref<node> m_item_icon;
    ref<node> m_root;
    int m_index = 1;  ///< How many levels are in view at once.
    color m_reached = k_white;
    color m_unreached = k_white;
    std::vector<std::pair<ref<node>, const s_t_gamepass*>> m_gamepass_obj;
    int m_now_index = 0;  ///< The milestone on show.
};
DW_COMPONENT(ui_passpack);

}  // namespace dw
