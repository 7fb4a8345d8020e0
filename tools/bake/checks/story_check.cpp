// Every story's texts, portraits and labels exist, and it gives the game back at its end.

#include "bake/checks/content_check.h"
#include "platform/assets/assets.h"
#include "platform/story/story_script.h"

namespace dw {
namespace {

void check_command(content_check& check, const story_script& script, const story_command& command) {
    const std::string& where = command.m_place;
    if (command.m_name == "lang" || command.m_name == "lchoice") check.need_text(where, command.m_value);
    // A line without an author skips both checks. An author "snag" needs the text "unit_snag" and,
    // unless the command names its own portrait, the asset "portrait/snag".
    if (const auto speaker = command.get<std::string>("author"); command.m_name == "lang" && !speaker.empty()) {
        check.need_text(where, "unit_" + speaker);
        check.need_asset(where, command.get("portrait", "portrait/" + speaker));
    }
    // A `goto` command holds its label as its value; any other command may carry one in a `goto`
    // attribute. An empty label counts as no jump and passes.
    const std::string label = command.m_name == "goto" ? command.m_value : command.get<std::string>("goto");
    check.expect(label.empty() || script.find_label(label), where, fmt::format("there is no label [{}]", label));
}

void check_stories(check_context& context) {
    content_check check(context);
    for (const std::string& path : check.list("story/", "story")) {
        check.attempt([&] {
            const std::shared_ptr<story_script> script = use<assets>().load<story_script>(path);
            const std::vector<story_command>& commands = script->m_commands;
            for (const story_command& each : commands) check_command(check, *script, each);
            // The test for emptiness must come first, as `back()` on an empty vector is undefined;
            // a story without commands therefore fails here.
            check.expect(!commands.empty() && commands.back().m_name == "adventure", path,
                         "it must end in `adventure`");
            // Matches by suffix, so any command whose name ends in "_pause" makes the [skip] label
            // compulsory.
            const bool pauses =
                std::ranges::any_of(commands, [](const auto& each) { return each.m_name.ends_with("_pause"); });
            check.expect(!pauses || script->find_label("skip"), path, "it pauses, so it needs a [skip] that unpauses");
        });
    }
}

const bake_check k_check("stories", check_stories);

}  // namespace
}  // namespace dw
