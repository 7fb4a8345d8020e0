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

/// The first `@name` of a value that is still there once the template is expanded, which the theme does not define:
/// where one stands alone or in a list ("@gold", "@gold|#aee3ff", "#14122a @black").
std::string_view unknown_theme_value(std::string_view value) {
    for (std::size_t at = value.find('@'); at != std::string_view::npos; at = value.find('@', at + 1)) {
        if (at > 0 && value[at - 1] != ' ' && value[at - 1] != '|') continue;
        std::size_t end = at + 1;
        while (end < value.size() && (std::isalnum(static_cast<unsigned char>(value[end])) || value[end] == '_')) ++end;
        if (end > at + 1) return value.substr(at, end - at);
    }
    return {};
}

/// Every theme value that the template names is in the theme; one that is not is left as written and would be
/// reported as a value of the wrong kind.
bool check_theme_values(content_check& check, const markup& element, std::string_view file, const std::string& outer) {
    const bool own = element.m_place.starts_with(file);
    const std::string& here = own ? element.m_place : outer;
    bool known = true;
    for (const auto& [name, value] : element.m_attributes) {
        if (name == "text" || name == "key") continue;
        if (const std::string_view unknown = unknown_theme_value(value); !unknown.empty()) {
            check.expect(false, own ? here : fmt::format("{} (through {})", here, element.m_place),
                         fmt::format("{}: the theme has no colour or value \"{}\"", name, unknown));
            known = false;
        }
    }
    for (const markup& child : element.m_children) known = check_theme_values(check, child, file, here) && known;
    return known;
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
std::shared_ptr<node_template> build(const std::string& path, const markup& expanded) {
    try {
        return node_template::require(path);
    } catch (const std::exception& error) {
        fail("{}", blamed(expanded, path + ".", error.what()));
    }
}

/// The nodes that each component looks up below its own as its code writes them, `view(this, "left/sale")`, in the
/// hooks that run whenever its panel opens, or in a function of its own that such a hook calls outright, by the
/// component's name.
using lookups = std::map<std::string, std::set<std::string>, std::less<>>;

constexpr std::string_view k_opening_hooks[] = {"on_create", "on_first_enable", "on_enable", "start"};

/// The text of line `line_start` up to its end.
std::string_view line_at(std::string_view text, size_t line_start) {
    return text.substr(line_start, text.find('\n', line_start) - line_start);
}

/// The name that follows `word` in a line ("class ui_sale : public component {" gives "ui_sale").
std::string_view name_after(std::string_view line, std::string_view word) {
    const size_t start = line.find(word) + word.size();
    const size_t end = line.find_first_of(" :{;(", start);
    return line.substr(start, end - start);
}

/// Whether a line, from its first character on, is a statement or opens a block of one rather than a function.
bool is_statement(std::string_view line) {
    if (!line.ends_with("{") || line.starts_with("}")) return true;
    for (const std::string_view word : {"if ", "for ", "while ", "switch ", "else", "do "})
        if (line.starts_with(word)) return true;
    return false;
}

/// The class and the hook whose body holds `at`, in code laid out as the formatter lays it out: a hook defined in
/// its class is indented once, one defined outside it is not and is qualified ("void ui_sale::on_enable() {").
std::pair<std::string_view, std::string_view> enclosing_hook(std::string_view text, size_t at) {
    std::string_view hook;
    for (size_t line_start = text.rfind('\n', at); line_start != std::string_view::npos && line_start > 0;
         line_start = text.rfind('\n', line_start - 1)) {
        const std::string_view line = line_at(text, line_start + 1);
        const size_t indent = line.find_first_not_of(' ');
        if (indent == std::string_view::npos || indent > 4 || line.substr(indent, 2) == "//") continue;
        if (!hook.empty() && (indent > 0 || line == "public:" || line == "private:" || line == "protected:")) continue;
        if (hook.empty()) {
            // A statement of a hook defined outside its class, or a block that opens in it, stands at its body's
            // indent, above which the hook's head is.
            if (indent > 0 && is_statement(line.substr(indent))) continue;
            if (!line.ends_with("{") || line.find('(') == std::string_view::npos) return {};
            const std::string_view head = line.substr(0, line.find('('));
            const size_t name_start = head.find_last_of(" :") + 1;
            hook = head.substr(name_start);
            if (indent == 0) {
                const size_t qualifier = head.rfind("::");
                if (qualifier == std::string_view::npos) return {};
                const size_t class_start = head.find_last_of(' ', qualifier) + 1;
                return {head.substr(class_start, qualifier - class_start), hook};
            }
            continue;
        }
        if (indent == 0) {
            if (line.starts_with("class ") || line.starts_with("struct "))
                return {name_after(line, line.starts_with("class ") ? "class " : "struct "), hook};
            return {};
        }
    }
    return {};
}

bool is_opening_hook(std::string_view hook) {
    return std::ranges::find(k_opening_hooks, hook) != std::end(k_opening_hooks);
}

/// Whether the call that opens at `at` runs whenever the function around it does: it begins a statement of that
/// function's own body, not of a block, a condition or a lambda within it.
bool always_runs(std::string_view text, size_t at) {
    const size_t call_line = text.rfind('\n', at) + 1;
    if (call_line == 0) return false;
    const size_t indent = at - call_line;
    if (text.substr(call_line, indent).find_first_not_of(' ') != std::string_view::npos) return false;
    for (size_t line_end = call_line - 1; line_end > 0;) {
        const size_t line_start = text.rfind('\n', line_end - 1);
        if (line_start == std::string_view::npos) return false;
        line_end = line_start;
        const std::string_view line = line_at(text, line_start + 1);
        const size_t own = line.find_first_not_of(' ');
        if (own == std::string_view::npos || own > indent || line.substr(own, 2) == "//") continue;
        // A statement of the same body that ends, and may not leave it early; one that goes on to this line holds
        // the call.
        if (own == indent) {
            if ((line.ends_with(";") || line.ends_with("}")) && line.find("return") == std::string_view::npos) continue;
            return false;
        }
        const std::string_view head = line.substr(own);
        return own + 4 == indent && !is_statement(head) && head.find_first_of("[=") == std::string_view::npos;
    }
    return false;
}

/// Whether a function of the component is called, as a statement of its own, by one of its opening hooks.
bool called_on_opening(std::string_view text, std::string_view owner, std::string_view function) {
    const std::string call = fmt::format("{}(", function);
    for (size_t at = text.find(call); at != std::string_view::npos; at = text.find(call, at + 1)) {
        if (!always_runs(text, at)) continue;
        const auto [caller, hook] = enclosing_hook(text, at);
        if (caller == owner && is_opening_hook(hook)) return true;
    }
    return false;
}

lookups looked_up_nodes(const check_context& context) {
    constexpr std::string_view k_registration = "DW_COMPONENT(";
    constexpr std::string_view k_lookup = "view(this, \"";
    lookups found;
    for (const auto& [file, text] : code_sources(context)) {
        if (text.find(k_registration) == std::string::npos) continue;
        for (size_t at = text.find(k_lookup); at != std::string::npos; at = text.find(k_lookup, at + 1)) {
            const size_t start = at + k_lookup.size();
            const size_t end = text.find('"', start);
            // A path that climbs above the component depends on where its panel is put.
            if (end == std::string::npos || text.compare(end, 2, "\")") != 0 || text.compare(start, 2, "..") == 0)
                continue;
            const auto [owner, hook] = enclosing_hook(text, at);
            if (owner.empty() || (!is_opening_hook(hook) && !called_on_opening(text, owner, hook))) continue;
            if (text.find(fmt::format("{}{})", k_registration, owner)) == std::string::npos) continue;
            found[std::string(owner)].insert(text.substr(start, end - start));
        }
    }
    return found;
}

/// Every node that a component of the template looks up is there, or the panel fails when it first opens.
void check_lookups(content_check& check, const markup& element, const node& built, const lookups& wanted) {
    const auto need = [&](const std::string& tag) {
        const auto paths = wanted.find(tag);
        if (paths == wanted.end()) return;
        for (const std::string& path : paths->second) {
            check.expect(
                built.find(path) != nullptr, element.m_place,
                fmt::format("<{}> looks up the node \"{}\" below its own, and the template has none", tag, path));
        }
    };
    need(element.m_tag);
    for (const markup& child : element.m_children) {
        if (const std::string* name = child.find("name")) {
            if (const ref<node> inner = built.find(*name)) check_lookups(check, child, *inner, wanted);
        } else {
            need(child.m_tag);
        }
    }
}

void check_templates(check_context& context) {
    content_check check(context);
    const lookups wanted = looked_up_nodes(context);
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
            if (!check_theme_values(check, expanded, path + ".", expanded.m_place)) return;
            check_lookups(check, expanded, build(path, expanded)->prototype(), wanted);
        });
    }
}

const bake_check k_check("templates", check_templates);

}  // namespace
}  // namespace dw
