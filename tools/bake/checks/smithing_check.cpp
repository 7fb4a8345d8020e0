// Every enhance level and every star of every piece, and every level of every slot, raises at least one attribute
// as the blacksmith shows it. A step too small to change the shown number takes the player's gold for nothing.

#include <map>

#include "bake/checks/content_check.h"
#include "core/data/game_data.h"
#include "core/game.h"
#include "panels/character/rules/smithing.h"
#include "platform/formats/files.h"
#include "platform/formats/text.h"
#include "player/items/equip.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"

namespace dw {
namespace {

/// Whether a rise from `now` to `next` shows in the attribute's display form, whatever is added to both.
bool shows(e_unit_attribute att, float now, float next) {
    // Attribute values count from 1 while the table of display forms counts from 0, hence the `-
    // 1`; `at` throws for a value outside the table.
    const double step = number_step(config().m_attr_shows.at(att - 1).m_form);
    // A rise of a full step moves the shown number wherever it starts, while a smaller one would
    // show for some totals and not for others. The thousandth of slack lets through a rise that
    // float arithmetic leaves a hair short: with a step of 0.01, anything from 0.00999 counts.
    // `next > now` still refuses a standstill if the step is 0.
    return next - now >= step * (1 - 1e-3) && next > now;
}

/// "Attack 2.59 to 2.78, Armour 0.43 to 0.46": what a step does to each attribute that the piece has.
template <class Value>
std::string what_rises(const std::vector<e_unit_attribute>& attributes, const Value& value_at) {
    std::vector<std::string> parts;
    for (const e_unit_attribute att : attributes) {
        const auto [now, next] = value_at(att);
        parts.push_back(
            fmt::format("{} {} to {}", config().m_attr_shows.at(att - 1).m_text, float_text(now), float_text(next)));
    }
    // With no attributes, the callers' `any_of` is false at every step, so such a piece or slot is
    // reported too, and this text tells why.
    return parts.empty() ? "it has no attribute" : join(parts, ", ");
}

// Compares the values before and after each step by asking `get_att` and `slot_bonus_at` for both
// levels outright, so no item is really enhanced. Levels count from 1 here but from +0 in the
// messages, so level 3 is reported as +2.
class smithing_check {
public:
    explicit smithing_check(check_context& context)
        : m_check(context),
          m_items(row_places(context, "config/t_item")),
          m_steps(row_places(context, "config/t_enhance")) {}

    void run() {
        for (const s_t_item& row : config().m_items)
            if (row.m_type == e_item_equip) m_check.attempt([&] { check_piece(row); });
        m_check.attempt([&] { check_slots(); });
    }

private:
    // Walks two grids: each level step at every star, then each star step at every level. Within
    // one star the first silent step ends the walk, so a piece gives at most one complaint per
    // star in each grid.
    void check_piece(const s_t_item& row) {
        const std::string where = place_of(m_items, row.m_id, "t_item");
        const s_t_item_quality* quality = config().get_t_item_quality(row.m_quality);
        if (!quality) return m_check.expect(false, where, fmt::format("there is no quality {}", row.m_quality));
        // `gear` refers into `piece`, and the lambdas below hold `gear` by reference, so `piece`
        // has to live until the end of the function.
        const item_ptr piece = item_manager::create_item(row.m_id);
        const equip& gear = *piece->m_equip;
        std::vector<e_unit_attribute> attributes;
        // An attribute with a base of 0 is left out, so it neither counts as a rise nor appears in
        // the complaint.
        for (const e_unit_attribute att : quality->m_att)
            if (gear.get_base_att(att) != 0) attributes.push_back(att);
        // The rolls are the same on both sides of a step, so they cancel out.
        const auto raises = [&](int level, int star, int next_level, int next_star) {
            return std::ranges::any_of(attributes, [&](e_unit_attribute att) {
                return shows(att, gear.get_att(att, false, level, star),
                             gear.get_att(att, false, next_level, next_star));
            });
        };
        const auto complain = [&](const std::string& step, int level, int star, int next_level, int next_star) {
            const std::string rises = what_rises(attributes, [&](e_unit_attribute att) {
                return std::pair(gear.get_att(att, false, level, star),
                                 gear.get_att(att, false, next_level, next_star));
            });
            m_check.expect(false, where,
                           fmt::format("{} ({}) {} raises no shown attribute: {}", row.m_name, row.m_id, step, rises));
        };
        // Star 0 stands for a piece's own star, which is 0 for a new one.
        for (int star = 0; star <= quality->m_star_max; ++star) {
            // Stops one short of the cap because each pass looks at `level + 1`: a cap of 5 gives
            // the steps from 1 to 2 up to 4 to 5, reported as +0 to +1 up to +3 to +4.
            for (int level = 1; level < row.m_enhance_level; ++level) {
                // The row doesn't depend on the star, so a gap would recur at every star;
                // returning reports it once and skips the star steps as well.
                if (!config().get_t_enhance(level + 1)) {
                    return m_check.expect(false, where,
                                          fmt::format("{} ({}) has no enhance row {} below its cap {}", row.m_name,
                                                      row.m_id, level + 1, row.m_enhance_level));
                }
                if (raises(level, star, level + 1, star)) continue;
                complain(fmt::format("at {} stars, +{} to +{}", star, level - 1, level), level, star, level + 1, star);
                break;
            }
        }
        for (int star = 0; star < quality->m_star_max; ++star) {
            // Includes the cap, unlike the loop above, since a star step leaves the level as it
            // is.
            for (int level = 1; level <= row.m_enhance_level; ++level) {
                if (raises(level, star, level, star + 1)) continue;
                complain(fmt::format("at +{}, {} to {} stars", level - 1, star, star + 1), level, star, level,
                         star + 1);
                break;
            }
        }
    }

    // Slots share one cap, and a silent step is blamed on the `t_enhance` row of the level it
    // leads to.
    void check_slots() {
        const int cap = config().get_const_int("slot_level_max");
        for (const s_t_equip_parts& parts : config().m_equip_parts) {
            std::vector<e_unit_attribute> attributes;
            for (const auto& [att, base] : parts.m_attr)
                if (base > 0) attributes.push_back(att);
            for (int level = 1; level < cap; ++level) {
                const s_t_enhance* now = config().get_t_enhance(level);
                const s_t_enhance* next = config().get_t_enhance(level + 1);
                const std::string where = place_of(m_steps, level + 1, "t_enhance");
                if (!now || !next) {
                    m_check.expect(false, where,
                                   fmt::format("slot {} has no enhance row below its cap {}", parts.m_slot, cap));
                    break;
                }
                const auto shown = [&](e_unit_attribute att) {
                    // `at` cannot throw here, as `attributes` was filled from the keys of this
                    // same map.
                    const float base = parts.m_attr.at(att);
                    return std::pair(slot_bonus_at(base, *now), slot_bonus_at(base, *next));
                };
                if (std::ranges::any_of(attributes, [&](e_unit_attribute att) {
                        const auto [before, after] = shown(att);
                        return shows(att, before, after);
                    }))
                    continue;
                // No `break` follows, so unlike a piece, a slot reports every silent level.
                m_check.expect(false, where,
                               fmt::format("slot {} +{} to +{} raises no shown attribute: {}", parts.m_slot, level - 1,
                                           level, what_rises(attributes, shown)));
            }
        }
    }

    content_check m_check;
    // Places of the rows by id, from which `place_of` finds where to put the blame.
    std::map<std::string, std::string> m_items;
    std::map<std::string, std::string> m_steps;
};

// The checker is built inside the call, since its constructor already needs the context to look up
// the rows.
const bake_check k_check("smithing steps", [](check_context& context) { smithing_check(context).run(); });

}  // namespace
}  // namespace dw
