#include "panels/character/smith/workbench.h"

#include "core/sys.h"
#include "panels/character/rules/smithing.h"
#include "panels/character/shared/page_parts.h"
#include "platform/base/random.h"
#include "platform/tween/tween.h"
#include "platform/widgets/image.h"
#include "player/player.h"

namespace dw {
namespace {

constexpr float k_glow_strength = 0.55F;
constexpr float k_figure_punch = 0.3F;

/// A figure of the piece at a level and a star. A piece that is worn shows what it shows new (level 1, no star) raised
/// by what the sheet has risen since, counted and rounded as the sheet does: so the rise previewed for a step is the
/// rise that the sheet and the change pop-up then show. A piece in the bag shows its own figure.
double figure_shown(const item& piece, int level, int star, e_unit_attribute att) {
    constexpr int k_new_level = 1;
    constexpr int k_no_star = 0;
    if (profile().get_item(piece.m_equip->slot()).get() != &piece)
        return attribute_shown(att, piece_att_at(piece, level, star, att));
    const auto on_sheet = [&](int at_level, int at_star) {
        return attribute_shown(att, sheet_att_with_piece_at(piece, at_level, at_star, att));
    };
    return attribute_shown(att, piece_att_at(piece, k_new_level, k_no_star, att)) + on_sheet(level, star) -
           on_sheet(k_new_level, k_no_star);
}

}  // namespace

void show_on_bench(view bench, const item_ptr& piece) {
    const color quality = quality_color(piece ? piece->m_t_item->m_quality : e_item_white);
    image& frame = bench["platform/frame"].as<image>();
    frame.m_border = piece ? quality : theme_color("border");
    frame.m_glow = piece ? color(vec3(quality), k_glow_strength) : color(0);

    bench["hint"].show(!piece);
    for (const char* part : {"icon", "name", "star"}) bench[part].show(piece != nullptr);
    if (!piece) return;
    bench["icon"].picture(piece->get_icon());
    bench["icon/effect"].picture(piece->get_icon());
    bench["name"].text(piece->m_name()).tint(quality);
    show_stars(bench["star"], piece->m_equip->m_star, need(piece->m_equip->m_t_item_quality).m_star_max);
}

void show_next_step(view bench, const item_ptr& piece, int level, int star, bool at_max) {
    const auto figure = [&](e_unit_attribute att, int at_level, int at_star) {
        const equip& gear = *piece->m_equip;
        return attribute_text(att, static_cast<float>(figure_shown(*piece, at_level != 0 ? at_level : gear.m_real_level,
                                                                   at_star != 0 ? at_star : gear.m_star, att)));
    };
    for (const e_unit_attribute att : k_sheet_attributes) {
        const float now = piece ? piece->m_equip->get_att(att, true) : 0;
        const view row = bench["attr"][att].show(now != 0);
        row["name"].text(attribute_name(att));
        const std::string shown_now = now == 0 ? "????" : figure(att, 0, 0);
        row["now"].text(shown_now);
        if (now == 0 || at_max) {
            row["next"].text(now == 0 ? "????" : "Max").tint(theme_color("good"));
        } else {
            // A figure that the step leaves as it is shown in plain ink, so that only what rises looks gained.
            const std::string shown_next = figure(att, level, star);
            row["next"].text(shown_next).tint(theme_color(shown_next == shown_now ? "text" : "good"));
        }
    }
}

void show_stars(view row, int lit, int most) {
    for (int star = 0; star < row->child_count(); ++star) row[star].show(star < most)["gold"].show(star < lit);
}

void celebrate(view bench) {
    game().play_sound(random_float() < 0.5F ? page_sound::k_anvil : page_sound::k_anvil_twice);
    const view flash = bench["icon/effect"].show();
    tween::pulse(*flash).then([flash] { flash.hide(); });
    for (const e_unit_attribute att : k_sheet_attributes) {
        for (const char* figure : {"now", "next"}) tween::pulse(*bench["attr"][att][figure], k_figure_punch);
    }
}

}  // namespace dw
