// What records work out from themselves and from other tables.

#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/assets/assets.h"
#include "platform/base/random.h"
#include "platform/base/weighted.h"

namespace dw {
namespace {

// `get_color` lowers its text before looking here, so a new name must be in lower case or it is
// never matched. The digits must be in lower case too, because they are checked without another
// conversion.
constexpr std::pair<std::string_view, std::string_view> k_html_colors[] = {
    {"red", "#ff0000"},     {"cyan", "#00ffff"},    {"blue", "#0000ff"},      {"darkblue", "#00008b"},
    {"purple", "#800080"},  {"yellow", "#ffff00"},  {"lightblue", "#add8e6"}, {"lime", "#00ff00"},
    {"fuchsia", "#ff00ff"}, {"white", "#ffffff"},   {"silver", "#c0c0c0"},    {"grey", "#808080"},
    {"black", "#000000"},   {"orange", "#ffa500"},  {"brown", "#a52a2a"},     {"maroon", "#800000"},
    {"green", "#008000"},   {"olive", "#808000"},   {"navy", "#000080"},      {"teal", "#008080"},
    {"aqua", "#00ffff"},    {"magenta", "#ff00ff"},
};

/// The entry for a card level, which counts from 1. A single entry serves every level.
const std::string& for_level(const std::vector<std::string>& entries, int level) {
    // With three entries, level 3 reads index 2. Level 0 gives -1, which the check below rejects,
    // though a single entry is returned even for that level. An empty list fails for every level.
    const int index = entries.size() == 1 ? 0 : level - 1;
    if (index < 0 || index >= std::ssize(entries)) fail("a card has no entry for level {}", level);
    return entries[index];
}

}  // namespace

const std::string& s_t_base::get_value(int index) const {
    if (index < 0 || index >= std::ssize(m_values))
        fail("a row has no value {} in {}", index, excerpt(join(m_values, "|")));
    return m_values[index];
}

int s_t_base::get_value_int(int index) const {
    const std::optional<int> value = parse_int(get_value(index));
    if (!value) fail("the row value {} is not an integer", excerpt(get_value(index)));
    return *value;
}

double s_t_base::get_value_decimal(int index) const {
    const std::optional<double> value = parse_double(get_value(index));
    if (!value) fail("the row value {} is not a number", excerpt(get_value(index)));
    return *value;
}

float s_t_base::get_value_float(int index) const { return static_cast<float>(get_value_decimal(index)); }

int s_t_item_quality::ex_att_num() const {
    // A lone entry is the number itself and involves no chance.
    if (m_ex_att_num.size() == 1) return m_ex_att_num.front();
    return pick_from_pairs(m_ex_att_num).value_or(0);
}

const std::string& s_t_equip_draw::m_item_icon() const {
    return need(config().get_t_item(m_item_id), "the item that pays for a draw").m_icon;
}

color s_t_color::get_color() const {
    std::string text = to_lower(m_res);
    // No break is needed: after a match the text starts with '#', which no name in the table does.
    for (const auto& [name, digits] : k_html_colors) {
        if (text == name) text = digits;
    }
    // Six digits carry no alpha, so full opacity is added: "Orange" becomes "#ffa500" and then
    // "#ffa500ff".
    if (text.size() == 7) text += "ff";
    // Past this check every pair is two hex digits, so `stoi` cannot throw.
    if (text.size() != 9 || text[0] != '#' || text.find_first_not_of("0123456789abcdef", 1) != text.npos) {
        return color(0);
    }
    // Channel 1 of "#ffa500ff" reads "a5", which is 165, or about 0.65 after the division.
    const auto channel = [&](size_t index) { return std::stoi(text.substr(1 + 2 * index, 2), nullptr, 16); };
    return color(channel(0), channel(1), channel(2), channel(3)) / 255.0F;
}

// Picks anew on each call, so a caller that needs the same line twice has to keep the first
// result.
const std::string& s_t_npc::m_talk() const { return random_pick(m_talk_des); }

const std::string& s_t_npc::m_story_id() const { return random_pick(m_storys); }

std::string s_t_handbook::m_model() const {
    // The asset is read only to learn its extension; a failed read gives an empty string, like any
    // other format.
    const std::optional<asset_file> file = use<assets>().read(m_unit_picture);
    return file && file->m_extension == "xml" ? m_unit_picture : std::string();
}

int s_t_gift::m_price() const { return config().platform() == e_platform::Google ? _price_us : _price; }

const std::string& s_t_exp_flop::get_name(int level) const { return for_level(m_name, level); }

const std::string& s_t_exp_flop::get_des(int level) const { return for_level(m_des, level); }

const std::string& s_t_exp_flop::get_icon(int level) const {
    if (m_type == e_card_type::Trap || m_type == e_card_type::AttFixed) return for_level(m_icon, level);
    // The levels of a skill have consecutive ids: a base of 100 at level 2 looks up 102.
    const s_t_skill* skill = config().get_t_skill(m_skill_id + level);
    // A drone card names a unit, so it has no skill to borrow an icon from.
    return skill ? skill->m_icon : for_level(m_icon, level);
}

}  // namespace dw
