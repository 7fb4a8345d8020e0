/*
 * Draws the talent tree from the skill book table and lets the player learn talents or reset them.
 * The nodes and the lines between them are built once, on the first enable; after that update_icon
 * just recolours them by status and by the points at hand. A click on a node opens one of two
 * pop-ups, which explains what is missing or offers a button to learn. Learning and resetting both
 * end in update_icon when they succeed, so the tree follows the new state.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "panels/character/rules/skill_rules.h"
#include "panels/character/skills/skill_popups.h"
#include "platform/formats/text.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/scroll.h"
#include "platform/widgets/image.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view.h"
#include "units/combat/skill_manager.h"

namespace dw {

/// The talent tree: a node for each skill book, joined to those that must be learned before it.
class ui_skill_book : public component {
public:
    void fields(field_list& f) override {
        f("frames", m_frame);
        f("colors", m_color);
    }

    void on_first_enable() override {
        view(this, "close").on_click([] { ui().hide(); });
        view(this, "reset").on_click([this] { offer_reset(); });
        init();
    }

    void on_enable() override {
        at<scroll>("skill_list").set_normalized_position({0, 1});
        // The points, and which books they could buy, follow the purse.
        mark_by_purse(view(this), [this] { update_icon(); });
        game().play_sound(k_sound_open);
    }

    void on_disable() override { game().play_sound(k_sound_close); }

private:
    static constexpr int k_sound_open = 69;
    static constexpr int k_sound_close = 70;
    static constexpr int k_sound_learned = 71;
    static constexpr int k_sound_no_points = 72;
    static constexpr int k_statuses = 3;
    static constexpr vec2 k_margin{130, 130};
    static constexpr float k_link_width = 6;

    static vec2 place_of(const s_t_skill_book& row) { return {row.m_pos.x, row.m_pos.y}; }
    view tree() const { return {this, "skill_list/root"}; }

    void init() {
        // Both corners start at zero, so the table's origin is inside the box even if no node lies
        // there. With x from -200 to 300 the tree is 500 + 260 = 760 wide and m_origin.x is 330.
        // The leftmost node then sits at 130 and the rightmost at 630, each one margin from its
        // edge.
        vec2 low(0);
        vec2 high(0);
        for (const s_t_skill_book& row : tree_nodes()) {
            low = glm::min(low, place_of(row));
            high = glm::max(high, place_of(row));
        }
        tree().as<rect>().set_size(high - low + 2.0F * k_margin);
        m_origin = k_margin - low;

        for (const s_t_skill_book& row : tree_nodes()) add_links(row);
        for (const s_t_skill_book& row : tree_nodes()) {
            // The handler keeps a reference to the row, and m_links keeps pointers, so the rows
            // from tree_nodes() must outlive this panel.
            const view book = tree().add_row(view(this, "skill_sub")).on_click([this, &row] { show_des(row); });
            // The id serves as the name because update_icon finds the node again by
            // tree()[row.m_id].
            book->set_name(std::to_string(row.m_id));
            book.as<rect>().set_offset(m_origin + place_of(row));
            book["icon"].picture(row.m_icon);
            book["name"].text(row.m_name);
        }
    }

    void add_links(const s_t_skill_book& row) {
        for (const int id : row.m_link) {
            // An id below 1 is an unused entry of the list, not a link. Any other id must exist in
            // the table.
            if (id < 1) continue;
            const vec2 from = place_of(need(config().get_t_skill_book(id), "a linked skill book"));
            const vec2 span = place_of(row) - from;
            const view line = tree().add_row(view(this, "link_sub"));
            // The line is a flat bar as long as the gap, placed at its midpoint and turned to its
            // slope. For a span of (30, 40) it is 50 long, lies (15, 20) from the earlier node and
            // is turned by about 53 degrees.
            line.as<rect>().set_size({glm::length(span), k_link_width});
            line.as<rect>().set_offset(m_origin + from + span / 2.0F);
            line->set_local_euler({0, 0, glm::degrees(std::atan2(span.y, span.x))});
            m_links.emplace_back(*line, &row);
        }
    }

    static int get_icon_index(const s_t_skill_book& row) {
        // Types count from 1 and each takes k_statuses entries in a row, so type 2 with status
        // value 1 gives (2 - 1) * 3 + 1 = 4. Both m_frame and m_color must hold an entry for each
        // pair, since at() throws past the end.
        return (row.m_type - 1) * k_statuses + static_cast<int>(get_status(row));
    }

    void update_icon() const {
        for (const s_t_skill_book& row : tree_nodes()) {
            const view book = tree()[row.m_id];
            book.as<image>().m_border = m_frame.at(get_icon_index(row));
            book["icon"].tint(m_color.at(get_icon_index(row)));
            book["learned"].show(get_status(row) == e_book_status::learned);
            // Being unlocked is not enough for this mark: the points must cover the price too.
            book["ready"].show(get_status(row) == e_book_status::unlocked &&
                               profile().has_res(e_res_slot_skill, row.m_point));
        }
        for (const auto& [line, row] : m_links) {
            // The row kept with a line is the later talent of the two. The line turns gold when
            // that one is learned, not when the one before it is.
            view(line).tint(theme_color(get_status(*row) == e_book_status::learned ? "gold" : "border"));
        }
        view(this, "points/num").text(profile().get_res(e_res_slot_skill));
    }

    void show_des(const s_t_skill_book& row) {
        // A talent without a skill gives attributes alone and has its own pop-up.
        if (row.m_skill_id.empty()) {
            game().m_skill_book_detailed->show(row);
            offer_to_learn(*game().m_skill_book_detailed, row);
        } else {
            // Built from the row, so the card shows the level that the talent grants rather than
            // the one the hero may have by now. Just the first skill of the list is shown.
            const auto granted = skill_manager::create_skill(row.m_skill_id[0], row.m_skill_level[0]);
            ui_skill_detailed& popup = game().show_skill_detailed(granted);
            popup.show_bonus(row);
            offer_to_learn(popup, row);
        }
    }

    /// A locked talent says which of the talents joined before it are still to learn.
    static std::string missing_links(const s_t_skill_book& row) {
        std::vector<std::string> names;
        for (const int id : row.m_link) {
            // Unused entries and ids without a row are skipped here, so the note names just
            // talents that exist and are not learned.
            const s_t_skill_book* before = id < 1 ? nullptr : config().get_t_skill_book(id);
            if (before && get_status(*before) != e_book_status::learned) names.push_back(before->m_name);
        }
        return config().get_t_language("t_skillbook_needs", join(names, tr("t_skillbook_and")));
    }

    // Each status ends differently: a locked talent gets a note, an unlocked one a button, and a
    // learned one neither. The pop-up must already be filled, since filling it hides the button
    // and rewrites the text.
    template <class Popup>
    void offer_to_learn(Popup& popup, const s_t_skill_book& row) {
        if (get_status(row) == e_book_status::locked) return popup.show_note(missing_links(row));
        if (get_status(row) != e_book_status::unlocked) return;
        button& learn = popup.show_button(tr("t_skillbook_02"));
        learn.m_on_click.add(this, [this, &popup, &row] {
            // The pop-up closes on success alone; after a refusal it stays open.
            if (active(row)) popup.owner().set_active(false);
        });
        const view shown(learn.owner());
        mark_by_purse(shown, [shown, &row] { shown.ready(profile().has_res(e_res_slot_skill, row.m_point)); });
    }

    bool active(const s_t_skill_book& row) {
        // The result of learn_book decides everything that follows, so the tree is redrawn just
        // when something was learned.
        const bool learned = learn_book(row);
        learned ? update_icon() : refuse("100111");
        game().play_sound(learned ? k_sound_learned : k_sound_no_points);
        return learned;
    }

    void offer_reset() {
        const std::string question = config().get_t_language("t_localization_190", book_reset_price());
        // The answer comes later, from the confirm box, so the callback carries a ref to the
        // panel. The icons are refreshed just when reset_skill reports success.
        ui().show_confirm_normal(tr("t_localization_189"), question,
                                 [self = ref(this)] { reset_skill() ? self->update_icon() : refuse("100178"); });
    }

    std::vector<color> m_frame;  ///< These two hold a colour for each status of each style of node.
    std::vector<color> m_color;
    vec2 m_origin{};  ///< Where the table's (0, 0) lies in the tree.
    std::vector<std::pair<ref<node>, const s_t_skill_book*>> m_links;
};

DW_COMPONENT(ui_skill_book);

}  // namespace dw
