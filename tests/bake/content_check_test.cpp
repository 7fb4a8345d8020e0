#include <gmock/gmock.h>

#include "bake/check.h"
#include "platform/formats/files.h"
#include "support/temp_folder.h"

namespace dw {
namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// A mistake that would otherwise show only in the running game: one file of the built content, edited.
struct slip {
    std::string m_file;  ///< under the built content's loose files
    std::function<std::string(std::string)> m_edit;
};

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

/// What the checks find in the built content with the slips made in a copy of it.
std::vector<std::string> findings(const std::vector<slip>& slips) {
    const std::filesystem::path built = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
    temp_folder baked;
    std::filesystem::copy(built / "loose", baked / "loose", std::filesystem::copy_options::recursive);
    std::filesystem::copy(built / "ledger.json", baked / "ledger.json");
    for (const slip& each : slips) {
        const std::filesystem::path file = baked / "loose" / each.m_file;
        write_file(file, each.m_edit(read_file(file).value_or("")));
    }
    return run_checks(std::filesystem::path(DEEPWICK_SOURCE_DIR) / "content", baked.m_path);
}

// A misspelt root would have switched off the checks of its whole file, the missing text among them.
TEST(content_check, a_panel_whose_root_is_no_component_fails_with_its_missing_text) {
    const auto found = findings({{"ui/lamp_note.xml", [](const std::string&) {
                                      return "<ui_lamp_nte>\n    <text key=\"lamp_note_missing\"/>\n</ui_lamp_nte>\n";
                                  }}});
    EXPECT_THAT(found, Contains(AllOf(StartsWith("ui/lamp_note.xml:1:"), HasSubstr("<ui_lamp_nte> is no component"))));
    EXPECT_THAT(found, Contains(HasSubstr("\"lamp_note_missing\"")));
}

TEST(content_check, names_the_row_of_a_unit_whose_script_lacks_an_action_or_is_missing) {
    const auto found = findings({
        {"config/t_skill.csv",
         [](std::string table) {
             return replaced(std::move(table), "21010000,0,club,,,,,,,attack,", "21010000,0,club,,,,,,,atack,");
         }},
        {"unit/urn.xml",
         [](std::string text) { return replaced(std::move(text), "script=\"urn\"", "script=\"lampmuth\""); }},
        {"unit/crate.xml",
         [](std::string text) { return replaced(std::move(text), "model=\"crate\"", "model=\"crat\""); }},
    });
    EXPECT_THAT(found, Contains(AllOf(StartsWith("config/t_skill/monsters.csv:"), HasSubstr("(21010000)"),
                                      HasSubstr("\"atack\""), HasSubstr("xml/unit/snag"),
                                      HasSubstr("config/t_unit/glimmer.csv:2 (20001010)"))));
    EXPECT_THAT(found, Contains(AllOf(StartsWith("config/t_unit/"), HasSubstr("\"unit/urn\""),
                                      HasSubstr("there is no xml/unit/lampmuth"))));
    EXPECT_THAT(found, Contains(AllOf(StartsWith("config/t_unit/"), HasSubstr("model/actor/crat"))));
    EXPECT_THAT(found, Contains(AllOf(StartsWith("unit/crate.xml:1 (through unit/shared/figure.xml:"),
                                      HasSubstr("there is no asset \"model/actor/crat\""))));
}

// A style or an included template builds what the file hands it, so the file that wrote the value is the one to mend;
// its texts are checked all the same.
TEST(content_check, blames_an_asset_passed_to_a_style_on_the_line_that_names_it) {
    const auto found = findings({{"ui/ui_mission.xml", [](std::string text) {
                                      text = replaced(text, "icon=\"icon/ui_trophy\"", "icon=\"icon/ui_trophi\"");
                                      return replaced(text, "key=\"mission_tab_feats\"", "key=\"mission_tab_faets\"");
                                  }}});
    EXPECT_THAT(found, Contains(AllOf(StartsWith("ui/ui_mission.xml:4"), HasSubstr("\"mission_tab_faets\""))));
    EXPECT_THAT(found, Contains(AllOf(StartsWith("ui/ui_mission.xml:4 (through theme/"),
                                      HasSubstr("there is no asset \"icon/ui_trophi\""))));
}

// The reader takes what it knows and passes over the rest, so a misspelt entry or attribute would simply never happen.
TEST(content_check, names_the_line_of_a_script_element_or_attribute_that_the_reader_does_not_know) {
    const auto found =
        findings({{"xml/unit/snag.xml", [](std::string text) {
                       text = replaced(text, "<atcion time=\"0\" type=\"anim\"", "<action time=\"0\" type=\"anim\"");
                       text = replaced(text, "<actions name=\"attack\"", "<actions name=\"attack\" speeed=\"2\"");
                       text = replaced(text, "type=\"show_effect_object\" name=\"claw\"",
                                       "type=\"show_effect_objcet\" name=\"claw\"");
                       return replaced(text, "type=\"sound\" sound=", "type=\"sound\" volume=\"1\" sound=");
                   }}});
    EXPECT_THAT(found,
                Contains(AllOf(StartsWith("xml/unit/snag.xml:3:"), HasSubstr("knows no <action> in <actions>"))));
    EXPECT_THAT(found, Contains(AllOf(StartsWith("xml/unit/snag.xml:2:"), HasSubstr("no attribute \"speeed\""))));
    EXPECT_THAT(found, Contains(AllOf(StartsWith("xml/unit/snag.xml:5:"), HasSubstr("type=\"sound\""),
                                      HasSubstr("no attribute \"volume\""))));
    // A misspelt type is told once, as such, and not as the attributes that it leaves unread.
    EXPECT_THAT(found,
                Contains(AllOf(StartsWith("xml/unit/snag.xml:6:"), HasSubstr("\"show_effect_objcet\" does nothing"))));
    EXPECT_THAT(found, Not(Contains(AllOf(StartsWith("xml/unit/snag.xml:6:"), HasSubstr("no attribute")))));
}

// A misspelt effect object baked, and the snag swung at the hero and never struck: showing an object that the actor
// lacks does nothing.
TEST(content_check, names_the_line_of_a_script_that_shows_an_effect_object_the_actor_lacks) {
    const auto found = findings({{"xml/unit/snag.xml", [](std::string text) {
                                      return replaced(std::move(text), "name=\"claw\"", "name=\"clwa\"");
                                  }}});
    EXPECT_THAT(found, Contains(AllOf(StartsWith("xml/unit/snag.xml:6:"), HasSubstr("effect object \"clwa\""))));
    EXPECT_THAT(found, Not(Contains(HasSubstr("\"death_puff\""))));
}

// The baker writes a map anew from its drawing, so the lines of what it wrote are not the drawing's: a wolf's id
// misspelt on one cell was told once for each of its cells, at lines of a file that nobody edits, and a misspelt text
// at a line of the drawing that holds something else.
TEST(content_check, a_map_is_blamed_in_its_drawing_and_never_at_a_line_of_what_was_baked) {
    const auto found = findings({
        {"map/frozen_road_cave.xml",
         [](std::string text) {
             for (size_t at = text.find("id=\"20006030\""); at != std::string::npos; at = text.find("id=\"20006030\""))
                 text.replace(at, 13, "id=\"20006039\"");
             return text;
         }},
        {"map/frozen_road.xml",
         [](std::string text) { return replaced(std::move(text), "|stela_road\"", "|stela_raod\""); }},
    });
    EXPECT_THAT(found, Contains("map/frozen_road.map: there is no unit 20006039"));
    EXPECT_EQ(std::ranges::count(found, "map/frozen_road.map: there is no unit 20006039"), 1);
    EXPECT_THAT(found, Contains("map/frozen_road.map: there is no text \"stela_raod\""));
    EXPECT_THAT(found, Not(Contains(AnyOf(StartsWith("map/frozen_road_cave"), StartsWith("map/frozen_road:")))));
}

// The sale's component wires its buttons when it first opens; under a template without them it fails right there.
TEST(content_check, names_a_panel_whose_template_lacks_a_node_that_its_component_looks_up) {
    const auto found = findings({
        {"ui/ui_lantern.xml",
         [](const std::string&) {
             return "<ui_sale style=\"screen\" key=\"smith_title\">\n    <button name=\"close\" style=\"close\"/>\n"
                    "</ui_sale>\n";
         }},
        {"ui/ui_sale.xml",
         [](std::string text) { return replaced(std::move(text), "name=\"sale\"", "name=\"sell\""); }},
        // Its hooks are defined outside its class.
        {"ui/ui_light_gui.xml",
         [](std::string text) { return replaced(std::move(text), "name=\"ok\"", "name=\"okay\""); }},
    });
    EXPECT_THAT(found, Contains(AllOf(StartsWith("ui/ui_lantern.xml:1:"), HasSubstr("\"left/sale\""))));
    EXPECT_THAT(found, Contains(AllOf(StartsWith("ui/ui_lantern.xml:1:"), HasSubstr("\"left/detail\""))));
    EXPECT_THAT(found, Not(Contains(AllOf(StartsWith("ui/ui_lantern.xml"), HasSubstr("\"close\"")))));
    EXPECT_THAT(found, Contains(AllOf(StartsWith("ui/ui_sale.xml:1:"), HasSubstr("\"left/sale\""))));
    EXPECT_THAT(found, Contains(AllOf(StartsWith("ui/ui_light_gui.xml:1:"), HasSubstr("\"frame/ok\""))));
}

// A misspelt theme colour was reported as "is not a number", which sent the developer to look for a number.
TEST(content_check, names_a_theme_value_that_the_theme_lacks) {
    const auto found = findings({{"ui/item_icon.xml", [](std::string text) {
                                      return replaced(std::move(text), "color=\"@gold\"", "color=\"@glod|@gold\"");
                                  }}});
    EXPECT_THAT(found, Contains(AllOf(StartsWith("ui/item_icon.xml:"),
                                      HasSubstr("color: the theme has no colour or value \"@glod\""))));
    EXPECT_THAT(found, Not(Contains(HasSubstr("is not a number"))));
}

/// The start of a PNG file: its signature and a header that claims the size.
std::string png_header(std::uint32_t width, std::uint32_t height) {
    std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8);
    for (const std::uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((side >> shift) & 0xff);
    return bytes + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
}

// An icon drawn at 4096 pixels a side baked, and the bag failed when it first showed it: the game loads no icon of
// that many pixels.
TEST(content_check, names_a_picture_too_large_for_the_game_to_load) {
    const auto found = findings({
        {"icon/item_bone.png", [](const std::string&) { return png_header(4096, 4096); }},
        {"icon/item_meat.png", [](const std::string&) { return png_header(512, 512); }},
    });
    // Named by the line of its recipe, which is the one to mend.
    const std::string recipes =
        read_file(std::filesystem::path(DEEPWICK_SOURCE_DIR) / "content/icon/items.icons").value();
    const auto line = std::count(recipes.begin(), recipes.begin() + recipes.find("\nitem_bone ") + 1, '\n') + 1;
    EXPECT_THAT(found, Contains(AllOf(StartsWith(fmt::format("icon/items.icons:{}: icon/item_bone.png: the picture is "
                                                             "too large",
                                                             line)),
                                      HasSubstr("4096"))));
    EXPECT_THAT(found, Not(Contains(HasSubstr("icon/item_meat.png: the picture is too large"))));
}

}  // namespace
}  // namespace dw
