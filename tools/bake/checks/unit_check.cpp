// Every actor of the unit table is built from a template whose script and model exist, and every skill that it casts
// plays an action of that script. Each slip would show only when the actor first appears or first casts.

#include "bake/checks/content_check.h"
#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/assets/assets.h"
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

    content_check m_check;
    std::map<std::string, std::string> m_units;
    std::map<std::string, std::string> m_skills;
    std::shared_ptr<actor_script> m_common;
};

const bake_check k_check("units", [](check_context& context) { unit_check(context).run(); });

}  // namespace
}  // namespace dw
