/*
 * Draws the small icons for items, skills, stones, gunes and skill books from the data they are
 * given. An item icon is reset to plain defaults by init, after which its setters can change
 * single marks. The skill icon redraws its cooldown, cost and lock state through SetCool, while
 * the last three are drawn in one go.
 */
#include "ui/widgets/icons.h"

#include "core/data/game_data.h"
#include "player/items/item.h"
#include "player/player.h"
#include "ui/framework/view.h"
#include "units/combat/skill.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

/// The mark of a stone's skill, drawn over the stone.
std::string skill_mark(const stone& gem) { return need(gem.m_t_skill, "a stone's skill").m_icon + "c"; }

}  // namespace

DW_COMPONENT(ui_item_icon);
DW_COMPONENT(ui_skill_icon);
DW_COMPONENT(ui_stone_icon);
DW_COMPONENT(ui_gune_icon);
DW_COMPONENT(ui_skill_book_icon);

void ui_item_icon::fields(field_list& f) {
    f("fragments", m_fragments);
    f("item", m_item);
}

void ui_item_icon::init(const item_ptr& citem) {
    m_item = citem;
    // Both are required: the stone data is dereferenced below, and the type alone does not prove
    // that it is there.
    const bool is_stone = citem->m_stone && citem->type() == e_item_stone;
    view(this, "icon").picture(is_stone ? citem->m_stone->picture() : citem->get_icon());
    view(this, "stone").show(is_stone).picture(is_stone ? skill_mark(*citem->m_stone) : "");
    if (citem->type() == e_item_fragment) {
        // Quality 2 takes the first picture and 3 the second; lower ones also get the first, and
        // those beyond the list the last. The list needs at least one picture, or the upper bound
        // would fall below the lower.
        const int place = std::clamp(citem->m_t_item->m_quality - 2, 0, static_cast<int>(m_fragments.size()) - 1);
        view(this, "fragment").show().picture(m_fragments.at(place));
    }
    restart();
}

// Needs m_item to be set. It overwrites the number, marks and colours, so anything special must be
// set after it.
void ui_item_icon::restart() {
    SetStatus();
    SetNum(m_item->m_num);
    SetColor();
    SetEquip(true, false);
    set_unavailable(false);
    set_lock(false);
    set_create(false);
    set_title();
}

void ui_item_icon::SetStatus() {
    view(this, "selected").hide();
    view(this, "equiped").hide();
}

void ui_item_icon::SetColor() {
    // A quality below 1 is coloured as 1.
    const color quality = quality_color(std::max(m_item->m_t_item->m_quality, 1));
    view(this, "background").tint(quality);
    view(this, "frame").tint(quality);
    // Equipment that has not been identified is drawn in the "off" colour.
    view(this, "icon").tint(m_item->m_equip && !m_item->is_identify() ? theme_color("off") : k_white);
}

void ui_item_icon::SetNum(int num) {
    // A single item shows no number.
    view(this, "num").text(num < 2 ? "" : std::to_string(num)).tint(theme_color("text"));
}

// Having 3 of 5 reads "3/5" in the bad colour; 5 of 5 takes the normal one.
void ui_item_icon::SetNum(int has, int need) {
    view(this, "num").text(fmt::format("{}/{}", has, need)).tint(theme_color(has < need ? "bad" : "text"));
}

void ui_item_icon::SetEquip(bool show_level, bool show_enhance) {
    // Both texts are emptied before the check, so an icon reused for something other than
    // equipment keeps no old level.
    const view level = view(this, "level").show().text(""), enhance = view(this, "enhance").show().text("");
    if (!m_item->m_equip || m_item->type() != e_item_equip) return;
    const equip& piece = *m_item->m_equip;
    if (show_level && piece.m_real_level >= 2) {
        // The first level is the base and is not shown: a real level of 4 is passed on as 3.
        level.text(config().get_t_language("t_localization_507", piece.m_real_level - 1));
        level.tint(theme_color(piece.m_resonance ? "good" : "text"));
    }
    // The enhancement belongs to the slot, not to the piece, so it is looked up in the profile.
    // Slot level 5 shows as "+4", and level 1 shows nothing.
    if (const int slot_level = show_enhance ? profile().m_enhance_levels.get(piece.slot()) : 0; slot_level > 1)
        enhance.text(fmt::format("+{}", slot_level - 1));
    view(this, "seal").show(!m_item->is_identify());
}

void ui_item_icon::set_title() {
    const std::string& title = m_item->m_t_item->m_icon_title;
    view(this, "title").show(!is_blank(title)).picture(title);
}

void ui_item_icon::set_frame(bool frame) {
    view(this, "background").show(frame);
    view(this, "frame").show(frame);
}

void ui_item_icon::set_unavailable(bool unavailable) { view(this, "icon_ex").show(unavailable); }

void ui_item_icon::set_lock(bool islock) { view(this, "lock").show(islock); }

void ui_item_icon::set_create(bool canCreate) { view(this, "create").show(canCreate); }

void ui_skill_icon::init() {
    view(this, "icon").picture(m_skill->m_icon());
    SetCool();
}

void ui_skill_icon::SetCool() {
    if (!m_skill) return;
    // m_cool_time is the moment the cooldown ends. If that is 12, the game time 9.5 and the
    // duration 5, then 2.5 remain: the cover is half full and reads 3, since the seconds are
    // rounded up.
    const float remaining = m_skill->m_cool_time - game_time();
    const view cool = view(this, "cool").show(remaining > 0);
    if (remaining > 0) cool.fill(ratio(remaining, m_skill->m_cool_duration)).text(to_int(std::ceil(remaining)));
    const unit_data& hero = profile().hero();
    // A skill the hero lacks the mp for is dimmed, whether or not it is cooling down.
    view(this, "icon").tint(hero.has_mp(m_skill->row().m_mp_cost) ? k_white : theme_color("off"));
    view(this, "lock").show(hero.has_buffer_type(e_type_buffer::e_stop_skill));
}

void ui_stone_icon::init() {
    view(this, "icon").picture(m_stone->picture());
    view(this, "gune").picture(skill_mark(*m_stone));
}

void ui_gune_icon::init() {
    const int worn = m_unit->get_gune_num(m_gune->m_id);
    // Reaching the required number is enough: 3 worn of 3 is active, while 2 of 3 is tinted with
    // m_lock, has no effect picture and counts in the quiet colour.
    const bool active = worn >= m_gune->m_unlock;
    view(this, "back/image").picture(m_gune->m_icon).tint(active ? k_white : m_lock);
    view(this, "back/effect").picture(m_gune->m_icon).show(active);
    view(this, "back/count/num")
        .text(fmt::format("{}/{}", worn, m_gune->m_unlock))
        .tint(theme_color(active ? "text" : "quiet"));
}

void ui_skill_book_icon::init() {
    // A null result means that the book has not been learned; its picture is then both dimmed and
    // greyed, and the effect hidden.
    const bool learned = profile().get_skill_book(m_skill_book->m_id) != nullptr;
    view(this, "back/image").picture(m_skill_book->m_icon).tint(learned ? k_white : theme_color("off")).grey(!learned);
    view(this, "back/effect").picture(m_skill_book->m_icon).show(learned);
}

}  // namespace dw
