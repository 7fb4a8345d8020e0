// Every actor of the unit table is built from a template whose script and model exist, and every skill that it casts
// plays an action of that script. Each slip would show only when the actor first appears or first casts.

#include <set>

#include "bake/checks/content_check.h"
#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/assets/assets.h"
#include "platform/formats/text.h"
#include "platform/formats/xml.h"
#include "platform/scene/markup.h"
#include "units/actor/actor_script.h"

namespace dw {
namespace {

/// Where the shared actions that every actor may play are written.
constexpr std::string_view k_common_template = "unit/shared/common_effect";

/// Each element of a tag, depth first.
void find_elements(const markup& element, std::string_view tag, std::vector<const markup*>& found) {
    if (element.m_tag == tag) found.push_back(&element);
    for (const markup& child : element.m_children) find_elements(child, tag, found);
}

const markup* find_element(const markup& element, std::string_view tag) {
    std::vector<const markup*> found;
    find_elements(element, tag, found);
    return found.empty() ? nullptr : found.front();
}

/// The entries that show or copy an effect object by its name. Showing one that the actor lacks does nothing, so a
/// misspelt name leaves a monster that swings and never strikes.
constexpr std::string_view k_effect_entries[] = {"show_effect_object", "hide_effect_object", "copy_effect_object"};

/// The names of the effect objects in a list of their paths ("effect/stun|skill/claw" gives "stun" and "claw").
void add_effect_names(std::string_view paths, std::set<std::string, std::less<>>& names) {
    for (const std::string& path : split_list(paths)) {
        const std::string_view each = trim(path);
        if (!each.empty()) names.emplace(each.substr(each.rfind('/') + 1));
    }
}

/// Every name that a node of the template is given.
void add_node_names(const markup& element, std::set<std::string, std::less<>>& names) {
    if (const std::string* name = element.find("name")) names.insert(*name);
    for (const markup& child : element.m_children) add_node_names(child, names);
}

bool has_set(const actor_script& script, std::string_view name) {
    return std::ranges::any_of(script.m_sets, [&](const s_action_set& set) { return set.m_name == name; });
}

class unit_check {
public:
    explicit unit_check(check_context& context)
        : m_check(context),
          m_units(row_places(context, "config/t_unit")),
          m_skills(row_places(context, "config/t_skill")) {}

    void run() {
        m_check.attempt([&] { load_common_script(); });
        for (const s_t_unit& row : config().m_unit) m_check.attempt([&] { check_unit(row); });
    }

private:
    /// "config/t_unit/glimmer.csv:2 (20001010)": the row's place and its id.
    static std::string row_named(const std::map<std::string, std::string>& places, int id, std::string_view table) {
        const auto found = places.find(std::to_string(id));
        return found != places.end() ? fmt::format("{} ({})", found->second, id) : place_of(places, id, table);
    }

    void load_common_script() {
        const std::shared_ptr<markup> root = use<assets>().load<markup>(k_common_template);
        const markup body = root ? expand_markup(*root) : markup{};
        const markup* common = find_element(body, "common_effect");
        const std::string path = common ? common->get<std::string>("xml_asset") : "";
        if (!path.empty()) m_common = use<assets>().load<actor_script>(path);
        if (common) add_effect_names(common->get<std::string>("effect_objects"), m_common_effects);
        m_check.expect(m_common != nullptr, std::string(k_common_template), "it names no script of shared actions");
    }

    void check_unit(const s_t_unit& row) {
        const std::string where = row_named(m_units, row.m_id, "t_unit");
        const std::shared_ptr<markup> root = use<assets>().load<markup>(row.m_model);
        if (!root) return m_check.expect(false, where, fmt::format("there is no template \"{}\"", row.m_model));
        const markup body = expand_markup(*root);
        check_models(where, body);
        const markup* actor = find_element(body, "unit");
        if (!actor) return m_check.expect(false, where, fmt::format("its template \"{}\" has no unit", row.m_model));

        const std::string script_name = actor->get<std::string>("config");
        const std::string script_path = "xml/unit/" + script_name;
        const std::shared_ptr<actor_script> script =
            script_name.empty() ? nullptr : use<assets>().load<actor_script>(script_path);
        if (!script) {
            return m_check.expect(false, where,
                                  script_name.empty()
                                      ? fmt::format("its template \"{}\" names no script", row.m_model)
                                      : fmt::format("its template \"{}\" names the script \"{}\", and there is no {}",
                                                    row.m_model, script_name, script_path));
        }
        check_actions(row, where, script_path, *script);
        check_effect_objects(body, *actor, where, script_path, *script);
    }

    /// Every effect object that the script shows by name is the actor's own or a shared one. A script that several
    /// actors share is told of once.
    void check_effect_objects(const markup& body, const markup& actor, const std::string& where,
                              const std::string& script_path, const actor_script& script) {
        std::set<std::string, std::less<>> names = m_common_effects;
        add_effect_names(actor.get<std::string>("effect_objects"), names);
        add_effect_names(actor.get<std::string>("effect_exs"), names);
        add_node_names(body, names);
        for (const s_action_set& set : script.m_sets) {
            for (const std::span<const s_action> entries : {set.m_actions, set.m_actions_ex}) {
                for (const s_action& entry : entries) {
                    if (std::ranges::find(k_effect_entries, entry.m_type) == std::end(k_effect_entries)) continue;
                    if ((entry.m_string.empty() && entry.m_values.empty()) || names.contains(entry.name())) continue;
                    if (!m_told.insert(script_path + "|" + entry.name()).second) continue;
                    m_check.expect(false, script_place(script_path, entry),
                                   fmt::format("\"{}\" shows the effect object \"{}\", and neither the template of "
                                               "unit {} nor the shared effects have one of that name",
                                               set.m_name, entry.name(), where));
                }
            }
        }
    }

    void check_models(const std::string& where, const markup& body) {
        std::vector<const markup*> renderers;
        find_elements(body, "mesh_renderer", renderers);
        for (const markup* renderer : renderers) {
            const std::string model = renderer->get<std::string>("model");
            if (!model.empty()) m_check.need_asset(where, model);
        }
    }

    /// Every skill that the actor casts, its death's among them, plays an action of its script or a shared one.
    void check_actions(const s_t_unit& row, const std::string& where, const std::string& script_path,
                       const actor_script& script) {
        std::vector<int> skills = row.m_skills;
        if (row.m_die_skill != 0) skills.push_back(row.m_die_skill);
        for (const int id : skills) {
            const s_t_skill* skill = config().get_t_skill(id);
            if (!skill || skill->m_action.empty()) continue;
            if (has_set(script, skill->m_action) || (m_common && has_set(*m_common, skill->m_action))) continue;
            m_check.expect(false, row_named(m_skills, id, "t_skill"),
                           fmt::format("its action \"{}\" is in neither {}, the script of unit {}, nor the shared "
                                       "actions",
                                       skill->m_action, script_path, where));
        }
    }

    /// "xml/unit/snag.xml:6": the line of the script that holds the entry, or the script alone.
    static std::string script_place(const std::string& script_path, const s_action& entry) {
        const std::optional<asset_file> file = use<assets>().read(script_path);
        if (!file || entry.name().find('\'') != std::string::npos) return script_path;
        const xml_file script(file->m_bytes, file->name());
        const std::string query = fmt::format("//atcion[@type='{}'][@name='{}']", entry.m_type, entry.name());
        const pugi::xpath_node found = script.document().select_node(query.c_str());
        return found ? fmt::format("{}:{}", file->name(), script.line_of(found.node())) : file->name();
    }

    content_check m_check;
    std::map<std::string, std::string> m_units;
    std::map<std::string, std::string> m_skills;
    std::shared_ptr<actor_script> m_common;
    std::set<std::string, std::less<>> m_common_effects;
    std::set<std::string> m_told;
};

const bake_check k_check("units", [](check_context& context) { unit_check(context).run(); });

}  // namespace
}  // namespace dw
