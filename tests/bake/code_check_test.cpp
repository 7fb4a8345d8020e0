#include <gmock/gmock.h>

#include "bake/check.h"
#include "bake/places.h"
#include "platform/formats/files.h"
#include "support/temp_folder.h"

namespace dw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

const std::filesystem::path k_sources = std::filesystem::path(DEEPWICK_SOURCE_DIR) / "content";

/// What the checks say of code beside the game's own content: only what is said at `prefix` is asked for here.
std::vector<std::string> code_faults(const std::string& code, std::string_view prefix = "src/") {
    const std::filesystem::path built = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
    temp_folder project;
    std::filesystem::create_directories(project / "content");
    for (const char* folder : {"config", "update"})
        std::filesystem::copy(k_sources / folder, project / "content" / folder,
                              std::filesystem::copy_options::recursive);
    write_file(project / "src/panels/lantern.cpp", code);
    std::vector<std::string> faults;
    for (std::string& each : run_checks(project / "content", built))
        if (each.starts_with(prefix)) faults.push_back(std::move(each));
    return faults;
}

// A misspelt key built and passed every test while the panel showed "t_localization_16x 1"; a help pop-up names
// two keys, and a slip in its text showed the key as the whole of its help.
TEST(code_check, names_the_line_of_a_text_key_in_the_code_that_the_tables_lack) {
    const std::string code = R"(// tr("t_in_a_comment") is an example.
std::string title() { return tr("t_localization_16x") + " 1"; }
std::string known() { return tr("t_localization_164"); }
std::string named(const std::string& name) { return tr("unit_" + name); }
std::string counted() { return tr_with("t_localization_16y", 3); }
void no() {
    refuse("100999");
}
void help() { show_help("t_localization_253", "t_localization_25x"); }
void first_help() { show_help("t_localization_25y", text_key); }
)";
    EXPECT_THAT(code_faults(code),
                ElementsAre(StartsWith("src/panels/lantern.cpp:2: there is no text \"t_localization_16x\""),
                            StartsWith("src/panels/lantern.cpp:5: there is no text \"t_localization_16y\""),
                            StartsWith("src/panels/lantern.cpp:7: there is no text \"100999\""),
                            StartsWith("src/panels/lantern.cpp:9: there is no text \"t_localization_25x\""),
                            StartsWith("src/panels/lantern.cpp:10: there is no text \"t_localization_25y\"")));
}

// A misspelt panel name built and passed until a scenario opened the panel, which logged "uiNameError: ui_sael"
// naming no file.
TEST(code_check, names_the_line_of_a_panel_name_in_the_code_that_has_no_template) {
    const std::string code = R"(// ui().show("ui_in_a_comment") is an example.
void sale(bool open) { if (open) ui().show(open ? owner().name() : "ui_sael"); }
void shop() { ui().show("ui_shop"); ui().show("ui_shop", 1); }
void named(const std::string& name) { ui().show("ui_" + name); ui().show(name + "_gui"); }
bool open() { return panels.is_open("ui_recharg"); }
void other() { m_list.show("ui_not_a_panel"); }
void tabs() {
    ui().show(ready ? "ui_blacksmith" : "ui_blaksmith", 2);
}
void menus() { bag.on_click(opens("ui_player_bag", 1)); mission.on_click(opens("ui_misson")); }
)";
    EXPECT_THAT(code_faults(code),
                ElementsAre(StartsWith("src/panels/lantern.cpp:2: there is no panel \"ui_sael\""),
                            StartsWith("src/panels/lantern.cpp:5: there is no panel \"ui_recharg\""),
                            StartsWith("src/panels/lantern.cpp:8: there is no panel \"ui_blaksmith\""),
                            StartsWith("src/panels/lantern.cpp:10: there is no panel \"ui_misson\"")));
}

// A node looked up by a function that the panel's opening hooks call outright is needed whenever the panel opens; one
// looked up only on a condition or in a handler is not.
TEST(code_check, a_template_has_the_nodes_that_its_opening_hooks_look_up_through_the_functions_they_call) {
    const std::string code = R"(DW_COMPONENT(ui_light_gui);

class ui_light_gui : public component {
public:
    void start() {
        fill();
    }
    void fill() {
        view(this, "frame/fill").show(true);
    }
};

void ui_light_gui::on_enable() {
    show_rows();
    if (m_open) show_hint();
    if (m_open)
        show_price();
    view(this, "close").on_click([this] {
        show_reward();
    });
    if (!m_ready) return;
    show_stock();
}

void ui_light_gui::show_rows() {
    view(this, "frame/rowz").show(true);
}

void ui_light_gui::show_hint() {
    view(this, "frame/hint").show(true);
}

void ui_light_gui::show_price() {
    view(this, "frame/price").show(true);
}

void ui_light_gui::show_stock() {
    view(this, "frame/stock").show(true);
}

void ui_light_gui::show_reward() {
    view(this, "frame/reward").show(true);
}
)";
    EXPECT_THAT(code_faults(code, "ui/ui_light_gui.xml"), ElementsAre(HasSubstr("looks up the node \"frame/fill\""),
                                                                      HasSubstr("looks up the node \"frame/rowz\"")));
}

// The places were written from inside the content folder, so they could not be opened from the repository root.
TEST(code_check, names_places_as_paths_from_the_repository_root) {
    temp_folder project;
    for (const char* file :
         {"ui/ui_sale.xml", "map/camp.map", "theme/controls.xml", "config/t_item/ores.csv", "config/t_item/gems.csv"})
        write_file(project / "content" / file, "");
    const source_places places(project / "content");
    const struct {
        const char* m_said;
        const char* m_shown;
    } k_cases[] = {
        {"ui/ui_sale.xml:4: there is no text", "content/ui/ui_sale.xml:4: there is no text"},
        {"ui/ui_sale.xml:4 (through theme/controls.xml:9): no",
         "content/ui/ui_sale.xml:4 (through "
         "content/theme/controls.xml:9): no"},
        {"map/camp:7: there is no unit 1", "content/map/camp.map:7: there is no unit 1"},
        {"config/t_item/ores.csv:2: x is also at config/t_item/gems.csv:3",
         "content/config/t_item/ores.csv:2: x is "
         "also at content/config/t_item/gems.csv:3"},
        // A table of several files is no one source; quoted names and what is no source stay as they are.
        {"config/t_item: row 4", "config/t_item: row 4"},
        {"there is no asset \"ui/ui_sale\": so", "there is no asset \"ui/ui_sale\": so"},
        {"icon/item_x: missing", "icon/item_x: missing"},
    };
    for (const auto& each : k_cases) EXPECT_EQ(places.rewrite(each.m_said), each.m_shown);
}

}  // namespace
}  // namespace dw
