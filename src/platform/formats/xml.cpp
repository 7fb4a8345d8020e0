/*
 * Parses XML and reads and writes its attributes, with errors that name the file and line. Each
 * parsed xml_file enters itself in a shared list guarded by a mutex; xml_where finds a node's file
 * there and asks its line_index for the line. The required_ readers report through xml_fail, so
 * they return a usable value or throw format_error. A file has to stay alive while its nodes are
 * in use.
 */
#include "platform/formats/xml.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

#include "platform/formats/text.h"

namespace dw {
namespace {

/// The living files. A pugixml node carries no user data, so this is how a bare node finds its file's name.
class open_files {
public:
    void add(const xml_file* file) {
        const std::lock_guard lock(m_mutex);
        m_files.push_back(file);
    }

    void remove(const xml_file* file) {
        const std::lock_guard lock(m_mutex);
        std::erase(m_files, file);
    }

    // Any node leads to its document through root(), so the comparison works at every depth. The
    // lock covers the search only; the file itself must live on while the caller uses the pointer.
    const xml_file* owner_of(pugi::xml_node node) {
        const std::lock_guard lock(m_mutex);
        const auto found = std::ranges::find_if(m_files, [&](auto* file) { return file->document() == node.root(); });
        return found == m_files.end() ? nullptr : *found;
    }

private:
    std::mutex m_mutex;
    std::vector<const xml_file*> m_files;
};

open_files& files() {
    // Built on first use, before the first xml_file finishes its constructor, so it is destroyed
    // after a static xml_file that still has to remove itself.
    static open_files list;
    return list;
}

// Chooses the parser by type at compile time. A string is taken as it is, even empty, while the
// other types can give nothing.
template <class T>
std::optional<T> parse_as(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) return std::string(text);
    if constexpr (std::is_same_v<T, int>) return parse_int(text);
    if constexpr (std::is_same_v<T, std::int64_t>) return parse_long(text);
    if constexpr (std::is_same_v<T, float>) return parse_float(text);
    if constexpr (std::is_same_v<T, bool>) return parse_bool(text);
    if constexpr (std::is_same_v<T, date_time>) return date_time::parse(text);
}

struct string_writer : pugi::xml_writer {
    // The printer may hand over its output in several parts, so each is appended.
    void write(const void* data, std::size_t size) override { m_text.append(static_cast<const char*>(data), size); }

    std::string m_text;
};

}  // namespace

line_index::line_index(std::string_view text) {
    // The offsets are stored in rising order, which the binary search in line_at relies on.
    for (auto at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
        m_line_ends.push_back(static_cast<std::ptrdiff_t>(at));
    }
}

int line_index::line_at(std::ptrdiff_t offset) const {
    return static_cast<int>(std::ranges::lower_bound(m_line_ends, offset) - m_line_ends.begin()) + 1;
}

xml_file::xml_file(std::string_view text, std::string name) : m_name(std::move(name)), m_lines(text) {
    // load_buffer works on its own copy, so the caller's text may go away afterwards. The line
    // index is already built here and can place a parse error.
    const auto result = m_document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw format_error(fmt::format("{}:{}: {}", m_name, m_lines.line_at(result.offset), result.description()));
    // Comes last because a constructor that throws runs no destructor: added earlier, a file that
    // fails to parse would leave a dangling pointer in the list.
    files().add(this);
}

xml_file::~xml_file() { files().remove(this); }

pugi::xml_node xml_file::root(std::string_view expected_name) const {
    if (root().name() != expected_name) xml_fail(root(), fmt::format("the root element must be <{}>", expected_name));
    return root();
}

int xml_file::line_of(pugi::xml_node node) const { return m_lines.line_at(node.offset_debug()); }

std::string xml_where(pugi::xml_node node) {
    const xml_file* file = files().owner_of(node);
    // A node whose document is not in the list, such as one built in memory, is named by its path
    // of elements instead.
    return file ? fmt::format("{}:{}", file->name(), file->line_of(node)) : node.path();
}

void xml_fail(pugi::xml_node node, std::string_view message) {
    throw format_error(fmt::format("{}: {}", xml_where(node), message));
}

pugi::xml_node required_child(pugi::xml_node node, const char* name) {
    const pugi::xml_node child = node.child(name);
    // The parent is reported, since a missing child has no place in the file.
    if (!child) xml_fail(node, fmt::format("<{}> lacks the element <{}>", node.name(), name));
    return child;
}

template <class T>
T required_attribute(pugi::xml_node node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) xml_fail(node, fmt::format("<{}> lacks the attribute \"{}\"", node.name(), name));
    auto value = parse_as<T>(attribute.value());
    if (!value) xml_fail(node, fmt::format("<{}> cannot have {}=\"{}\"", node.name(), name, attribute.value()));
    return *std::move(value);
}

// The template's body is visible only here, so each type that callers use is instantiated below. A
// further type needs a branch in parse_as as well.
template std::string required_attribute(pugi::xml_node, const char*);
template int required_attribute(pugi::xml_node, const char*);
template std::int64_t required_attribute(pugi::xml_node, const char*);
template float required_attribute(pugi::xml_node, const char*);
template bool required_attribute(pugi::xml_node, const char*);
template date_time required_attribute(pugi::xml_node, const char*);

// An attribute that exists keeps its place and gets the new value; otherwise it is added at the
// end. The other overloads all end here.
void set_attribute(pugi::xml_node node, const char* name, const char* value) {
    const pugi::xml_attribute existing = node.attribute(name);
    pugi::xml_attribute attribute = existing ? existing : node.append_attribute(name);
    attribute.set_value(value);
}

void set_attribute(pugi::xml_node node, const char* name, std::string_view value) {
    // A string_view need not end in a zero byte, which the const char* overload requires, hence
    // the copy.
    set_attribute(node, name, std::string(value).c_str());
}

void set_attribute(pugi::xml_node node, const char* name, int value) {
    set_attribute(node, name, std::to_string(value));
}

void set_attribute(pugi::xml_node node, const char* name, std::int64_t value) {
    set_attribute(node, name, std::to_string(value));
}

void set_attribute(pugi::xml_node node, const char* name, float value) { set_attribute(node, name, float_text(value)); }
void set_attribute(pugi::xml_node node, const char* name, bool value) {
    // parse_bool ignores case, so these words are read back correctly.
    set_attribute(node, name, value ? "True" : "False");
}
void set_attribute(pugi::xml_node node, const char* name, date_time value) {
    set_attribute(node, name, value.to_string());
}

std::string xml_text(pugi::xml_node node, bool indented) {
    string_writer writer;
    // The raw form adds no line breaks or indentation between elements.
    node.print(writer, "  ", indented ? pugi::format_indent : pugi::format_raw, pugi::encoding_utf8);
    return std::move(writer.m_text);
}

}  // namespace dw
