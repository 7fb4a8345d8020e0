/*
 * Opens key chests, by hand or in an automatic run, and lets the player wear or decompose what
 * they hold. Both ways go through open_box(), which takes the piece at once, and open_anim(),
 * which calls back when the chest has played. By hand the callback is show_result(). In a run,
 * update() starts a chest whenever m_delegation_start is set and m_delegation_ing is clear, and
 * the callback either decomposes the piece and lets the run go on or pauses it for the pop-up.
 * m_delegation_continue outlasts that pause, so closing the pop-up can resume the run.
 */
#include "panels/character/shared/ui_charactor.h"
#include "panels/shop/rules/key_chests.h"
#include "panels/shop/shop_panel.h"
#include "platform/tween/tween.h"
#include "platform/widgets/controls/dropdown.h"
#include "ui/widgets/ui_equip_detailed.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

constexpr int k_sound_swap = 0;
constexpr int k_sound_open = 110;
// Counted from the end of the opening, after which update_box() puts the chest back to its idle or
// closed look.
constexpr float k_seconds_lying_open = 3;
constexpr float k_bar_seconds = 0.3F;

/// The attributes that a requirement may ask for: one that attacks, and one that defends.
const std::array<std::vector<e_unit_attribute>, 2> k_attribute_choices = {
    std::vector{e_critica_pe, e_critice_value, e_hit, e_attack_speed, e_physical_attack_pe, e_magic_attack_pe,
                e_final_pdamage_plus_pe, e_final_mdamage_plus_pe, e_final_damage_plus_pe, e_skill_cool_pe,
                e_suck_blood},
    std::vector{e_avd, e_block, e_max_hp_pe, e_physical_def_pe, e_magic_def_pe, e_final_pdamage_reduced_pe,
                e_final_mdamage_reduced_pe, e_final_damage_reduced_pe, e_move_speed_pe, e_mp_heal_pe}};

constexpr const char* k_quality_keys[] = {"t_localization_536", "t_localization_537", "t_localization_538",
                                          "t_localization_539"};

/// Nothing happens to a piece that the player has meanwhile parted with.
void decompose(const item_ptr& piece) {
    // The pop-up and the automatic run both hold a piece for a while before they get here, so it
    // is looked up again.
    if (!contains(profile().hero().m_items, piece)) return;
    item_list pieces{piece};
    item_manager::decompose(item_manager::decompose_recovery(pieces), pieces);
}

}  // namespace

/// The key chests: each holds a piece of equipment, and opening them raises the level of what they hold.
/// Bronze ones can be opened one after another, keeping only what passes a filter.
class ui_open_box : public component {
public:
    void fields(field_list& f) override {
        f("left", m_left);
        f("open_time", m_open_time);
    }

    void on_first_enable() override {
        view(this, "close").on_click([] { close_to_camp(); });
        view(this, "right/detail").on_click([] { show_help("t_localization_528", "t_localization_529"); });
        for (const BoxType type : {BoxType::Bronze, BoxType::Gold}) {
            key_view(type)["key/icon"].picture(icon_of(key_chests::key_of(type)));
            key_view(type)["exp"].text(fmt::format("+{}", key_chests::experience_of(type)));
            key_view(type)["open"].on_click([this, type] { open_by_hand(type); });
            // Both faces of the button call the same method, which finds out for itself that the
            // key is missing and says so.
            key_view(type)["open_off"].on_click([this, type] { open_by_hand(type); });
        }
        // Only a purchase from this button is reported; the one offered by open_by_hand() passes
        // no callback.
        key_view(BoxType::Gold)["add"].on_click([this] { buy_gold_key([] { report_once("buy_key_first"); }); });
        Init_delehation();
    }

    void on_enable() override {
        // Comes before the rest so that a run left over from the last showing is not picked up by
        // update().
        stop_delegation();
        m_left->show_equip(true);
        view(this, "right/delegate/lock").show(!is_open(e_feature::auto_open));
        view(this, "right/progress/flash").hide();
        view(this, "delegation").hide();
        update_num();
        update_exp(false);
        update_box();
    }

    void update() override {
        // Waits while a chest is opening, so a run never has two under way at once.
        if (m_delegation_start && !m_delegation_ing) delegating();
    }

private:
    view key_view(BoxType type) const { return view(this, type == BoxType::Bronze ? "right/bronze" : "right/gold"); }

    void update_num() {
        for (const BoxType type : {BoxType::Bronze, BoxType::Gold}) {
            const int keys = profile().get_item_num(key_chests::key_of(type));
            key_view(type)["key/num"].text(fmt::format("{}/1", keys)).tint(good_or_bad(keys > 0));
            // Without a bronze key the button only says so; a gold one can still be bought from it.
            const bool usable = keys > 0 || type == BoxType::Gold;
            key_view(type)["open"].show(usable);
            key_view(type)["open_off"].show(!usable);
        }
    }

    /// The chest stirs while the player has a key for it.
    void update_box() {
        view(this, "right/closed").show(!key_chests::has_any_key());
        ui_manager::play_live2d(*view(this, "right/chest").show(key_chests::has_any_key()), "action1", true);
    }

    void update_exp(bool animate) {
        // No row for the next level means the highest one is reached: the text says "Max" and the
        // bar is full.
        const s_t_exp_chest* next = config().get_t_exp_chest(profile().m_box_level + 1);
        const view bar(this, "right/progress");
        view(this, "right/level").text(fmt::format("Lv.{}", profile().m_box_level));
        bar["text"].text(next ? fmt::format("{}/{}", profile().m_box_exp, next->m_exp) : "Max");

        const float target = next ? ratio(profile().m_box_exp, next->m_exp) : 1;
        // The bar starts from where the last call was heading, even if that animation is killed
        // halfway. The field is updated without animation as well, so the next animated call has a
        // correct start.
        const float from = std::exchange(m_currentNum, target);
        tween::kill(*bar);
        bar["fill"].fill(animate ? from : target);
        if (!animate) return;
        // A level gained runs the bar to its end and in again from the start.
        const float to = target > from || !next ? target : target + 1;
        // From 0.8 to a new share of 0.3 the value runs to 1.3, and a value of 1.1 is drawn as
        // 0.1. At the highest level 1 is not added, or a full bar would run round once more. The
        // last step sets the exact target.
        tween::value(*bar, from, to, k_bar_seconds,
                     [bar](float share) { bar["fill"].fill(share > 1 ? share - 1 : share); })
            .ease(e_ease::linear)
            .then([bar, target] { bar["fill"].fill(target); });
        bar["flash"].hide().show();
    }

    void buy_gold_key(const callback& then) {
        // The callback is captured by copy, since the purchase may finish after this method has
        // returned. It may be null.
        game().m_item_manager->buy_item(Constants::GoldKeyId, [this, then] {
            if (then) then();
            update_num();
            update_box();
        });
    }

    void open_by_hand(BoxType type) {
        // Without a key, bronze is refused with a message, while gold leads to buying a key and
        // opens nothing yet.
        if (!profile().has_item(key_chests::key_of(type), 1))
            return type == BoxType::Bronze ? refuse("100407") : buy_gold_key(nullptr);
        const item_ptr piece = open_box(type);
        if (!piece) return;
        // Saved before the animation, so leaving during it does not lose the piece.
        profile().save();
        // The mask stays up while the chest plays, and show_result() takes it down. A path that
        // raises it must therefore end there.
        ui().set_mask(true);
        open_anim(m_open_time, [this, piece] { show_result(piece, nullptr); });
    }

    item_ptr open_box(BoxType type) {
        // Tested before the chest is opened, so a full bag costs nothing. It also ends an
        // automatic run, which would otherwise try again on the next frame.
        if (profile().is_bag_full()) {
            refuse("100025");
            stop_delegation();
            return nullptr;
        }
        item_ptr piece = key_chests::open(type);
        update_num();
        if (piece) update_exp(true);
        return piece;
    }

    void open_anim(float open_time, callback after_open) {
        game().play_sound(k_sound_open);
        ui_manager::play_live2d(at("right/chest"), "action2", false);
        view(this, "right/chest/burst").hide();
        // The burst is timed by m_open_time, not by the parameter. With m_open_time at 1 it comes
        // after 0.5 seconds, the callback after 1 for a kept or hand-opened piece and 2 for a
        // rejected one, and the chest settles 3 seconds after that.
        after(m_open_time / 2, [this] { view(this, "right/chest/burst").show(); });
        // The previous chest may still be waiting to settle. Its delayed update_box() would cut
        // into the animation just started.
        bus().remove_delay_action("open_box_2");
        bus().add_delay_action(this, "open_box_1", open_time, std::move(after_open));
        bus().add_delay_action(this, "open_box_2", open_time + k_seconds_lying_open, [this] { update_box(); });
    }

    /// The new piece beside the one that is worn, to be put on or decomposed.
    void show_result(const item_ptr& piece, const callback& after_close) {
        ui().set_mask(false);
        show_hero();
        ui_equip_detailed& popup = *game().m_equip_detailed;
        popup.hide();
        // Looked up by the new piece's slot; null when nothing is worn there, and then only the
        // new piece's card is filled.
        const item_ptr worn = profile().get_item(piece->m_t_item->m_slot);
        // Card 1 holds the new piece with its buttons and card 0 the worn one for comparison.
        ui_equip_des& card = *popup.m_equip_des.at(1);
        card.show(piece, false);
        if (worn && worn != piece) {
            popup.m_equip_des[0]->show(worn, false);
            card.compare_equip(*worn->m_equip);
        }
        popup.show(piece);
        popup.show_tip(tr("t_localization_510"));
        // Set after the hide() above, so that clearing the old pop-up does not set off the new
        // action. In an automatic run this action resumes the opening.
        popup.m_hide_action = after_close;

        card.show_button(tr("t_bag_button_01")).m_on_click.add(this, with_sound(k_sound_swap, [=, this] {
                                                                   put_on(piece, worn, after_close);
                                                               }));
        card.show_remove_button(tr("t_blacksmith_title_03"))
            .m_on_click.add(this, with_sound(k_sound_swap, [this, piece] {
                                decompose(piece);
                                game().m_equip_detailed->hide();
                                show_hero();
                            }));
    }

    void put_on(const item_ptr& piece, const item_ptr& worn, const callback& after_close) {
        // After the swap the old piece is the loose one, so it goes through show_result() in turn,
        // compared with the piece now worn. The player can decompose it or swap back.
        if (worn != piece) game().show_attr_change([&] { profile().up_equip(piece); });
        if (!worn || worn == piece) return game().m_equip_detailed->hide();
        profile().save();
        // Cleared because show_result() begins by hiding the pop-up, which would otherwise run the
        // action and resume the run while the old piece still awaits a choice. The action is
        // handed on instead.
        game().m_equip_detailed->m_hide_action = nullptr;
        show_result(worn, after_close);
    }

    void show_hero() {
        m_left->show_equip(true);
        m_left->show_data();
    }

    // Opening automatically

    void Init_delehation() {
        const view dialog(this, "delegation");
        view(this, "right/delegate").on_click([dialog] { dialog.show(ask_lock(e_feature::auto_open)); });
        // Clears only m_delegation_continue: the chest that is opening finishes, and its callback
        // then finds that no other is to follow.
        view(this, "right/continue").on_click([this] {
            show_continue(false);
            refuse("100443");
        });
        dialog.on_click([dialog] { dialog.hide(); });
        dialog["frame/ok"].on_click([this] { start_delegate(); });

        std::vector<std::string> qualities;
        for (int quality = e_item_green; const char* key : k_quality_keys) {
            // Colour shares become two hex digits each, with fractions cut off: 1 gives FF, and
            // 0.5 gives 127.5, so 7F.
            const glm::ivec4 rgb = quality_color(quality++) * 255.F;
            qualities.push_back(ui_manager::set_color(tr(key), fmt::format("{:02X}{:02X}{:02X}", rgb.r, rgb.g, rgb.b)));
        }
        dropdown& lowest = dialog["frame/quality"].as<dropdown>();
        lowest.set_options(qualities);
        // Options count from 0 and start at green, in step with the loop above; option 2 means
        // e_item_green + 2.
        lowest.m_on_change.add(this, [this](int option) { m_filter.m_select_quality = e_item_green + option; });

        // The handlers below write straight into m_filter through references, so its requirements
        // must stay where they are while the dialog lives. The rows in the dialog are numbered
        // from 1.
        for (int index = 0; auto& requirement : m_filter.m_requirements) {
            const view row = dialog["frame"][++index];
            row["use"].as<toggle>().m_on_change.add(this, [&requirement](bool on) {
                requirement.m_enabled = on;
                game().play_sound(ui_sound::k_click);
            });
            for (const int side : {0, 1})
                set_require(row[side].as<dropdown>(), k_attribute_choices[side], requirement.m_attributes[side]);
        }
    }

    void set_require(dropdown& choice, const std::vector<e_unit_attribute>& attributes, int& chosen) {
        std::vector<std::string> options{tr("t_localization_542")};
        for (const e_unit_attribute attribute : attributes) options.push_back(attribute_name(attribute));
        choice.set_options(options);
        // The first option stands for no attribute and is stored as 0, which shifts the others by
        // one: option 3 is attributes.at(2). The list is held by reference, which works because
        // the callers pass the constant lists above.
        choice.m_on_change.add(
            this, [&attributes, &chosen](int option) { chosen = option == 0 ? 0 : attributes.at(option - 1); });
    }

    // Only sets the two flags; update() opens the first chest.
    void start_delegate() {
        log_info("Opening chests, keeping quality {} and better", m_filter.m_select_quality);
        view(this, "delegation").hide();
        show_stop(true);
        show_continue(true);
    }

    void delegating() {
        if (!profile().has_item(Constants::BronzeKeyId, 1)) refuse("100407");
        const item_ptr piece = open_box(BoxType::Bronze);
        // Any failure to get a piece ends the run, with both flags cleared.
        if (!piece) return stop_delegation();

        m_delegation_ing = true;
        const bool keep = m_filter.keeps(piece->m_t_item->m_quality, *piece->m_equip);
        // A rejected piece takes twice as long, as no pop-up follows to hold up the next chest.
        open_anim(keep ? m_open_time : 2 * m_open_time, [this, piece, keep] {
            m_delegation_ing = false;
            // A kept piece always stops the run here, and a rejected one lets it go on unless the
            // player has ended it.
            show_stop(!keep && m_delegation_continue);
            if (!keep) return decompose(piece);
            profile().save();
            // With the panel gone there is no pop-up, but the piece has already been saved.
            if (is_live()) show_result(piece, [this] { show_stop(m_delegation_continue); });
        });
    }

    void stop_delegation() {
        show_stop(false);
        show_continue(false);
    }

    // The flag is assigned inside the call, so the button is on show exactly when the flag is set.
    // Setting the flag elsewhere would part the two.
    void show_stop(bool show) { view(this, "right/stop").show(m_delegation_start = show); }
    void show_continue(bool show) { view(this, "right/continue").show(m_delegation_continue = show); }

    ref<ui_charactor> m_left;
    float m_open_time = 1;
    float m_currentNum = 0;  ///< Where the experience bar stands or is heading.
    key_chests::filter m_filter;
    bool m_delegation_start = false;     ///< Chests are being opened automatically.
    bool m_delegation_ing = false;       ///< One of them is opening now.
    bool m_delegation_continue = false;  ///< Another is to follow it.
};
DW_COMPONENT(ui_open_box);

}  // namespace dw
