/*
 * Turns template XML into trees of markup and expands the includes, styles, parameters and repeats
 * in them. markup::load parses one asset; expand_markup fills the root's own parameters and hands
 * the result to an expander. For each element this collects local styles, merges in includes and
 * named styles, puts the tag's default style underneath, replaces @ values and then goes on to the
 * children. Includes and styles share one step, merge, which also fills $ parameters. Errors name
 * the file and line kept in m_place.
 */
#include "platform/scene/markup.h"

#include <algorithm>
#include <map>
#include <pugixml.hpp>

#include "platform/assets/assets.h"

namespace dw {
namespace {

// Bounds XML nesting, theme imports and expansion alike. The root has depth 0 and the checks use
// >, so depth 96 still passes and 97 fails.
constexpr int k_deepest_nesting = 96;
// Limits counted repeats; a list given in "each" is not measured against it.
constexpr int k_longest_repeat = 1000;
/// Repeats within repeats, or styles that each add several children, could otherwise grow without end.
constexpr int k_most_elements = 100'000;

using values = std::map<std::string, std::string, std::less<>>;
using styles = std::map<std::string, markup, std::less<>>;

// Copies a parsed document into markup that owns its strings, so the pugixml document can go when
// read returns. The asset is held by reference and must outlive the reader.
class markup_reader {
public:
    explicit markup_reader(const asset_file& file) : m_file(file) {
        for (size_t i = 0; i < file.m_bytes.size(); ++i) {
            if (file.m_bytes[i] == '\n') m_line_ends.push_back(static_cast<ptrdiff_t>(i));
        }
    }

    markup read() const {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(m_file.m_bytes.data(), m_file.m_bytes.size());
        if (!result) fail("{}: {}", place(result.offset), result.description());
        return read(document.document_element(), 0);
    }

private:
    std::string place(ptrdiff_t offset) const {
        const auto line = std::ranges::lower_bound(m_line_ends, offset) - m_line_ends.begin() + 1;
        return fmt::format("{}.xml:{}", m_file.m_path, line);
    }

    markup read(pugi::xml_node element, int depth) const {
        markup made{element.name(), {}, {}, place(element.offset_debug())};
        if (depth > k_deepest_nesting) fail("{}: nested too deeply", made.m_place);
        for (const pugi::xml_attribute each : element.attributes()) made.set(each.name(), each.value());
        for (const pugi::xml_node each : element.children()) {
            // Text and comments between elements are dropped here.
            if (each.type() == pugi::node_element) made.m_children.push_back(read(each, depth + 1));
        }
        return made;
    }

    const asset_file& m_file;
    std::vector<ptrdiff_t> m_line_ends;
};

std::shared_ptr<markup> require_markup(const std::string& path, const markup& user) {
    auto loaded = use<assets>().load<markup>(path);
    if (!loaded) fail("{}: there is no file \"{}\"", user.m_place, path);
    return loaded;
}

/// Replaces each `$name` or `${name}` (or the same with another sign) that `known` has; others stay as they are.
void substitute(std::string& text, char sign, const values& known) {
    // In "${size}px" with size 12, the name spans positions 2 to 5, seven characters are replaced,
    // and the search goes on at position 2 of "12px".
    for (size_t at = text.find(sign); at != std::string::npos; at = text.find(sign, at)) {
        const bool braced = text.compare(at + 1, 1, "{") == 0;
        const size_t begin = at + (braced ? 2 : 1);
        size_t end = begin;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
        const auto found = known.find(std::string_view(text).substr(begin, end - begin));
        if (found == known.end()) {
            ++at;
            continue;
        }
        text.replace(at, end - at + (braced ? 1 : 0), found->second);
        // Steps over the inserted text. A value that contains its own $name would otherwise be
        // replaced forever.
        at += found->second.size();
    }
}

void substitute(markup& element, const values& parameters) {
    substitute(element.m_tag, '$', parameters);
    for (auto& each : element.m_attributes) substitute(each.m_value, '$', parameters);
    for (markup& each : element.m_children) substitute(each, parameters);
}

/// The styles and named values that every template may use.
struct theme {
    styles m_styles;
    values m_values;

    static std::shared_ptr<theme> load(const asset_file& file) {
        auto made = std::make_shared<theme>();
        made->read(*markup::load(file), 0);
        return made;
    }

    void read(const markup& root, int depth) {
        if (depth > k_deepest_nesting) fail("{}: the theme imports itself", root.m_place);
        for (markup entry : root.m_children) {
            if (entry.m_tag == "import") {
                read(*require_markup(entry.take("path"), entry), depth + 1);
            } else if (entry.m_tag == "define") {
                std::string value = entry.take("value");
                // Entries are read in order, so a value can use those defined or imported above
                // it, and a later definition of a name replaces the earlier one.
                substitute(value, '@', m_values);
                m_values[entry.take("name")] = value;
            } else if (const std::string name = entry.take("name"); entry.m_tag == "style") {
                // The name was taken off first, so merging the style will not rename an element.
                // Importing a file with styles twice fails here, since emplace refuses a known
                // name.
                if (!m_styles.emplace(name, entry).second) fail("{}: a second style \"{}\"", entry.m_place, name);
            } else {
                fail("{}: a theme holds <define>, <style> and <import>, not <{}>", entry.m_place, entry.m_tag);
            }
        }
    }
};

/// `base` (a style or an included root) with its parameters filled from `user`, whose other attributes override the
/// base's and whose children follow the base's.
markup merge(markup base, markup user) {
    values parameters;
    for (const markup& each : base.m_children) {
        if (each.m_tag != "param") continue;
        const auto name = each.get<std::string>("name");
        if (!user.find(name) && !each.find("default")) fail("{}: the parameter \"{}\" is missing", user.m_place, name);
        // Taking the argument off the user keeps it from being set as an ordinary attribute
        // further down.
        parameters[name] = user.find(name) ? user.take(name) : *each.find("default");
    }
    std::erase_if(base.m_children, [](const markup& each) { return each.m_tag == "param"; });
    // Runs before the user's children join, so a $name inside them is not filled from these
    // parameters.
    if (!parameters.empty()) substitute(base, parameters);

    // The user's own styles stand over the base's and under the user's attributes.
    if (base.find("style") && user.find("style")) user.set("style", *base.find("style") + ' ' + *user.find("style"));
    for (auto& each : user.m_attributes) base.set(each.m_name, std::move(each.m_value));
    std::ranges::move(user.m_children, std::back_inserter(base.m_children));
    // Later errors about the merged element point to where it was used; the base's children keep
    // their own places.
    base.m_place = std::move(user.m_place);
    return base;
}

// Expands one tree. Local styles and the element count belong to the whole run, so a style found
// in one element stays known to those expanded after it.
class expander {
public:
    void expand(markup& element, int depth) {
        if (depth > k_deepest_nesting) fail("{}: a template or style includes itself", element.m_place);
        // Comes first so that an element can use the styles written directly inside it.
        take_local_styles(element);
        if (element.m_tag == "include") {
            markup included = *require_markup(element.take("template"), element);
            if (!element.find("name") && !included.find("name")) fail("{}: an include needs a name", element.m_place);
            element = merge(std::move(included), std::move(element));
            // The result has the included root's tag and may bring styles or be an include itself,
            // so it goes through all steps again.
            return expand(element, depth + 1);
        }
        if (element.find("style")) {
            // One style is merged per round, and each round costs a level of depth, which is what
            // ends a cycle of styles. An element at depth 3 with the styles "a b" finishes at
            // depth 5, and its children start at 6.
            apply_last_style(element);
            return expand(element, depth + 1);
        }
        if (element.find("name")) apply_default_style(element);
        // Waits until the merges are done, so values that came from styles are covered too.
        for (auto& each : element.m_attributes) substitute(each.m_value, '@', m_theme->m_values);
        // The old children are moved out first because add_child appends to the same vector, which
        // must not grow while it is looped over.
        for (markup& child : std::exchange(element.m_children, {})) add_child(element, std::move(child), depth + 1);
    }

private:
    void take_local_styles(markup& element) {
        for (markup& child : element.m_children) {
            if (child.m_tag != "style") continue;
            const std::string name = child.take("name");
            m_local_styles[name] = child;
        }
        std::erase_if(element.m_children, [](const markup& each) { return each.m_tag == "style"; });
    }

    void apply_last_style(markup& element) const {
        const std::string names = element.take("style");
        // Names further right win, so they are merged first: of "a b", b goes directly under the
        // element's own attributes and a waits for the next round. Without a space, npos + 1 wraps
        // to 0 and the whole text is the name.
        const size_t space = names.rfind(' ');
        const std::string name = names.substr(space + 1);
        if (space != std::string::npos) element.set("style", names.substr(0, space));
        // A doubled or trailing space gives an empty name, which is passed over.
        if (name.empty()) return;
        // A local style hides the theme's style of the same name.
        const styles& known = m_local_styles.contains(name) ? m_local_styles : m_theme->m_styles;
        if (!known.contains(name)) fail("{}: there is no style \"{}\"", element.m_place, name);
        markup style = known.at(name);
        // merge keeps the base's tag, so without this the element would turn into a style element.
        style.m_tag = element.m_tag;
        // What a style builds on stands directly under it, over the styles named before it.
        if (style.find("style") && element.find("style")) {
            // If b builds on c, "a b" leaves "a c": c is merged next and a last. Taking the
            // element's list also keeps merge from joining the two again.
            style.set("style", element.take("style") + ' ' + *style.find("style"));
        }
        element = merge(std::move(style), std::move(element));
    }

    /// The theme's style "every_label" lies under all else on each node written as a <label>, and so on.
    void apply_default_style(markup& element) const {
        const auto found = m_theme->m_styles.find("every_" + element.m_tag);
        if (found == m_theme->m_styles.end()) return;
        markup style = found->second;
        style.m_tag = element.m_tag;
        element = merge(std::move(style), std::move(element));
    }

    void add_child(markup& parent, markup child, int depth) {
        if (child.find("if")) {
            // Other texts, "0" among them, keep the child.
            if (const std::string condition = child.take("if"); condition.empty() || condition == "false") return;
        }
        // The repeat leaves no element of its own; copies of its children land directly in the
        // parent.
        if (child.m_tag == "repeat") return add_repeated(parent, child, depth);
        if (++m_elements > k_most_elements)
            fail("{}: the template grows beyond {} elements", child.m_place, k_most_elements);
        expand(child, depth);
        parent.m_children.push_back(std::move(child));
    }

    void add_repeated(markup& parent, const markup& repeat, int depth) {
        const auto variable = repeat.get<std::string>("var", "i");
        for (const std::string& value : repeat_values(repeat)) {
            for (markup copy : repeat.m_children) {
                // Reaches nested repeats before they run: with i at 2, an inner to="$i" counts to
                // 2. An inner repeat needs another variable name, since the outer one has already
                // replaced every $i inside it.
                substitute(copy, {{variable, value}});
                add_child(parent, std::move(copy), depth);
            }
        }
    }

    static std::vector<std::string> repeat_values(const markup& repeat) {
        std::vector<std::string> list;
        try {
            if (const std::string* each = repeat.find("each")) {
                for (const auto piece : detail::split_field_list(*each)) list.emplace_back(piece);
                return list;
            }
            // Both ends count, so a "to" of 3 gives 1, 2 and 3. With neither end given the list
            // stays empty and nothing is added.
            const long last = repeat.get("to", 0);
            for (long i = repeat.get("from", 1); i <= last; ++i) {
                if (list.size() == k_longest_repeat) fail("too many repeats");
                list.push_back(std::to_string(i));
            }
        } catch (const fault& error) {
            fail("{}: {}", repeat.m_place, error.what());
        }
        return list;
    }

    static std::shared_ptr<const theme> load_theme() {
        auto loaded = use<assets>().load<theme>("theme");
        // Without a theme file an empty theme stands in, so lookups need no null check.
        return loaded ? loaded : std::make_shared<theme>();
    }

    std::shared_ptr<const theme> m_theme = load_theme();
    styles m_local_styles;
    int m_elements = 0;
};

}  // namespace

std::shared_ptr<markup> markup::load(const asset_file& file) {
    return std::make_shared<markup>(markup_reader(file).read());
}

// The pointer leads into m_attributes, so a later set or take on this element can invalidate it.
const std::string* markup::find(std::string_view name) const {
    const auto found = std::ranges::find(m_attributes, name, &attribute::m_name);
    return found == m_attributes.end() ? nullptr : &found->m_value;
}

// The name must not be a view of this element's own attribute names, since take erases the
// attribute before the name is copied.
void markup::set(std::string_view name, std::string value) {
    // An override moves to the end, so it also wins over a differently named field that sets the same thing.
    take(name);
    m_attributes.push_back({std::string(name), std::move(value)});
}

// A missing attribute and an empty one give the same answer; callers that need the difference ask
// find first.
std::string markup::take(std::string_view name) {
    const auto found = std::ranges::find(m_attributes, name, &attribute::m_name);
    if (found == m_attributes.end()) return "";
    std::string value = std::move(found->m_value);
    m_attributes.erase(found);
    return value;
}

markup expand_markup(const markup& root) {
    // An empty user makes the root's parameters take their defaults, and one without a default
    // fails. The caller's tree is copied and stays as it was.
    markup expanded = merge(root, markup{"", {}, {}, root.m_place});
    // expand asks whether a name attribute exists, not whether it has text, so a root include
    // passes without a written name.
    if (expanded.m_tag == "include" && !expanded.find("name")) expanded.set("name", "");
    expander().expand(expanded, 0);
    return expanded;
}

}  // namespace dw
