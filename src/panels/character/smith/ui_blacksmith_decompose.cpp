/*
 * Lets the player gather spare equipment into a list, previews what it would return, and then
 * breaks it down. The list m_decomposes is the shared state: choosing, taking back and filtering
 * all change it and then call refresh, which redraws the pieces on offer, the chosen cells and the
 * preview from it. A piece is either on offer or chosen, never both, because choosable leaves out
 * what the list holds.
 */
#include "core/data/constants.h"
#include "core/sys.h"
#include "panels/character/rules/smithing.h"
#include "panels/character/shared/page_parts.h"
#include "platform/base/ordered_map.h"
#include "platform/widgets/controls/button.h"
#include "player/items/item_manager.h"

namespace dw {

/// The page that breaks spare pieces down into gold, iron and essence.
class ui_blacksmith_decompose : public component {
public:
    void fields(field_list& f) override { f("qualities", m_qualities); }

    void on_first_enable() override {
        view(this, "left/decompose").on_click([this] { decompose(); });
        view(this, "left/select").on_click([this] { select(); });
        offer_help(view(this, "left/detail"), "t_blacksmith_dec_05", "t_blacksmith_dec_06", "ui_blacksmith_decompose");
        for (const ref<toggle>& each : m_qualities) {
            each->m_on_change.add(this, [this](bool) {
                game().play_sound(k_sound_filter);
                screen();
            });
        }
    }

    /// The best quality starts switched off, so that choosing all never takes it by accident. On a later visit each
    /// toggle that this turns over clicks and filters as if the player had turned it.
    void on_enable() override {
        // Emptied before the toggles are set, as each toggle that changes runs screen() over this
        // list.
        m_decomposes.clear();
        const bool was_shown = std::exchange(m_was_shown, true);
        for (int i = 0; i < std::ssize(m_qualities); ++i) {
            // Toggle i stands for quality i + 1, so those from e_item_golden upwards start off.
            const bool on = i + 1 < e_item_golden;
            was_shown ? m_qualities[i]->set_on(on) : m_qualities[i]->set_on_silently(on);
        }
        // Needed even after the toggles, since silent or unchanged ones do not redraw the page.
        refresh();
    }

private:
    static constexpr size_t k_most_pieces = 16;
    static constexpr int k_sound_filter = 36;
    static constexpr int k_sound_taken_back = 49;
    static constexpr int k_sound_too_many = 50;

    bool passes_filter(const item& piece) const {
        // Qualities count from 1 and toggles from 0. With five toggles, qualities 1 to 5 can pass;
        // quality 0 or 6 has no toggle and is never offered.
        const int index = piece.m_t_item->m_quality - 1;
        return index >= 0 && index < std::ssize(m_qualities) && m_qualities[index]->is_on();
    }

    item_list choosable() const {
        return hero_equipment([&](const item_ptr& each) {
            return !each->is_worn() && !contains(m_decomposes, each) && passes_filter(*each);
        });
    }

    void screen() {
        // Chosen pieces of a quality just switched off leave the list too, so nothing the filter
        // hides can be broken down.
        std::erase_if(m_decomposes, [&](const item_ptr& each) { return !passes_filter(*each); });
        refresh();
    }

    void refresh() {
        equip_list();
        show_chosen();
        showDecomposeResult(item_manager::decompose_recovery(m_decomposes));
    }

    void equip_list() {
        const item_list pieces = choosable();
        // The empty notice waits until nothing is chosen either: a right side emptied by choosing
        // is no lack of pieces.
        view(this, "right/none").show(pieces.empty() && m_decomposes.empty());
        list_items(view(this, "right/item"), pieces, [this](const item_ptr& piece, view) {
            offer_to_choose(*this, piece, [this, piece] { choose(piece); });
        });
    }

    void choose(const item_ptr& piece) {
        // The limit matches the number of cells on the left. A piece beyond it is refused and the
        // list stays as it was.
        if (m_decomposes.size() >= k_most_pieces) {
            refuse("100034");
            return game().play_sound(k_sound_too_many);
        }
        m_decomposes.push_back(piece);
        game().play_sound(page_sound::k_placed);
        refresh();
    }

    void select() {
        for (const item_ptr& piece : choosable()) {
            // Pieces with resonance are passed over here but can still be chosen by hand. The
            // limit applies without a refusal: with 14 chosen and 5 suitable pieces, the first 2
            // are added. choosable() is worked out once before the loop, so growing the list does
            // not disturb it.
            if (!piece->m_equip->m_resonance && m_decomposes.size() < k_most_pieces) m_decomposes.push_back(piece);
        }
        refresh();
        game().play_sound(page_sound::k_placed);
    }

    void show_chosen() {
        sort_equipment(m_decomposes);
        for (size_t pos = 0; pos < k_most_pieces; ++pos) {
            // All 16 cells are cleared, including those past the end, to remove icons of pieces
            // taken back.
            const view cell = view(this, "left/item/items/root")[static_cast<int>(pos)]["icon"].clear();
            if (pos >= m_decomposes.size()) continue;
            // The handler keeps the piece and not its position, because positions shift whenever
            // the list is sorted again.
            cell.add_item(m_decomposes[pos]).on_click([this, piece = m_decomposes[pos]] { offer_take_back(piece); });
        }
    }

    void offer_take_back(const item_ptr& piece) {
        offer_piece(*this, piece, "t_back_button_01", [this, piece] {
            std::erase(m_decomposes, piece);
            game().play_sound(k_sound_taken_back);
            refresh();
        });
    }

    void showDecomposeResult(item_list returns) const {
        const bool is_unknown = returns.empty();
        if (is_unknown) returns = {create_item(Constants::IronId), create_item(Constants::EssenceId)};
        std::ranges::stable_sort(returns, {}, &item::id);
        view(this, "left/res_show").list(view(this, "left/res_sub"), returns, [&](view row, const item_ptr& each) {
            row["icon"].picture(each->get_icon());
            row["num"].text(is_unknown ? "???" : std::to_string(each->m_num));
        });
    }

    void decompose() {
        // The returns come from the same function as the preview, applied to the list as it stands
        // at the click.
        item_manager::decompose(item_manager::decompose_recovery(m_decomposes), m_decomposes);
        refresh();
    }

    std::vector<ref<toggle>> m_qualities;
    item_list m_decomposes;
    bool m_was_shown = false;
};

DW_COMPONENT(ui_blacksmith_decompose);

}  // namespace dw
