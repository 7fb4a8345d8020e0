#include "bake/check.h"
#include "platform/assets/assets.h"
#include "platform/formats/xml.h"
#include "units/actor/actor_script.h"
#include "units/actor/script_entries.h"

namespace dw {
namespace {

/// Reads every actor script as the game will, and finds the slips that the game would pass over in silence.
void check_script(check_context& context, const asset_file& file) {
    actor_script::load(file);
    const xml_file script(file.m_bytes, file.name());
    const auto complain = [&](pugi::xml_node element, const std::string& message) {
        context.error(file.name(), script.line_of(element), message);
    };

    for (const pugi::xpath_node& found : script.document().select_nodes("/unit/actions/atcion")) {
        const pugi::xml_node entry = found.node();
        const std::string type = entry.attribute("type").value();
        if (!is_entry_type(type) && type != "action_wait" && type != "skill_end") {
            complain(entry, "an entry \"" + type + "\" does nothing");
        }
        if (!entry.attribute("time") && !entry.attribute("event_id")) complain(entry, "it needs a time or an event_id");
    }
    for (const pugi::xpath_node& found : script.document().select_nodes("//@sound[. != ''] | //@pack[. != '']")) {
        const std::string path = found.attribute().value();
        if (!context.m_assets.exists(path)) complain(found.parent(), "there is no asset \"" + path + "\"");
    }
}

const bake_check k_check("actor scripts", [](check_context& context) {
    for (const std::string& path : context.m_assets.list("xml/unit/")) {
        try {
            check_script(context, context.m_assets.read(path).value());
        } catch (const std::exception& error) {
            context.error(error.what());
        }
    }
});

}  // namespace
}  // namespace dw
