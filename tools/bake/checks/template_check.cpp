// Every template builds, and the texts that it names exist.

#include "bake/checks/content_check.h"
#include "platform/assets/assets.h"
#include "platform/scene/markup.h"
#include "platform/scene/node_template.h"

namespace dw {
namespace {

bool is_template(const std::string& path, const markup& root) {
    if (path.starts_with("xml/") || path.starts_with("map/")) return false;
    return root.m_tag == "node" || root.m_tag == "scene" || root.m_tag == "include" || find_component_type(root.m_tag);
}

/// Every file of the panels' folder is a template, so a root that is none is a misspelt component, which would
/// otherwise switch off the checks of the whole file.
bool must_be_template(const std::string& path) { return path.starts_with("ui/"); }

/// One with parameters is checked where it is included.
bool has_parameters(const markup& root) { return std::ranges::count(root.m_children, "param", &markup::m_tag) > 0; }

/// A key that reached a style's element through a parameter is blamed on the nearest element of the template's own
/// file, where it was written, with the style's place beside it.
void check_texts(content_check& check, const markup& element, std::string_view file, const std::string& outer) {
    const bool own = element.m_place.starts_with(file);
    const std::string& here = own ? element.m_place : outer;
    if (const std::string* key = element.find("key"); key && !key->empty())
        check.need_text(own ? here : fmt::format("{} (through {})", here, element.m_place), *key);
    for (const markup& child : element.m_children) check_texts(check, child, file, here);
}

/// The element of the template's own file nearest to the expanded element written at `place` whose attribute `name`
/// is named in `complaint`, if any.
const markup* blamed_element(const markup& element, std::string_view file, const markup* outer, std::string_view place,
                             std::string_view name, std::string_view complaint) {
    if (element.m_place.starts_with(file)) outer = &element;
    const std::string* value = element.find(std::string(name));
    if (element.m_place == place && value && !value->empty() && complaint.find(*value) != std::string_view::npos)
        return outer;
    for (const markup& child : element.m_children) {
        if (const markup* found = blamed_element(child, file, outer, place, name, complaint)) return found;
    }
    return nullptr;
}

/// A fault of building the template, at "place: attribute: complaint", that lies in a style or an included template
/// is blamed on the nearest element of the template's own file, where its value was written, as a missing text is.
std::string blamed(const markup& expanded, std::string_view file, const std::string& fault) {
    const size_t place_end = fault.find(": ");
    const size_t name_end = fault.find(": ", place_end + 2);
    if (place_end == std::string::npos || name_end == std::string::npos || fault.starts_with(file)) return fault;
    const std::string_view place = std::string_view(fault).substr(0, place_end);
    const std::string_view name = std::string_view(fault).substr(place_end + 2, name_end - place_end - 2);
    const markup* found =
        blamed_element(expanded, file, &expanded, place, name, std::string_view(fault).substr(name_end + 2));
    return found ? fmt::format("{} (through {}){}", found->m_place, place, fault.substr(place_end)) : fault;
}

/// Builds the template as the game would.
void build(const std::string& path, const markup& expanded) {
    try {
        node_template::require(path);
    } catch (const std::exception& error) {
        fail("{}", blamed(expanded, path + ".", error.what()));
    }
}

void check_templates(check_context& context) {
    content_check check(context);
    for (const std::string& path : check.list("", "xml")) {
        check.attempt([&] {
            const std::shared_ptr<markup> root = use<assets>().load<markup>(path);
            if (!is_template(path, *root)) {
                if (!must_be_template(path)) return;
                check.expect(
                    false, root->m_place,
                    fmt::format("<{}> is no component, node, scene or include, so the panel cannot open", root->m_tag));
                return check_texts(check, *root, path + ".", root->m_place);
            }
            if (has_parameters(*root)) return;
            const markup expanded = expand_markup(*root);
            check_texts(check, expanded, path + ".", expanded.m_place);
            build(path, expanded);
        });
    }
}

const bake_check k_check("templates", check_templates);

}  // namespace
}  // namespace dw
