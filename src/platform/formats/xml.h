#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/date_time.h"
#include "platform/formats/format_error.h"

// Reading and writing over pugixml. Include this from .cpp files; headers forward-declare pugi::xml_node.

namespace dw {

/// The line on which each byte of a text stands, for errors that name file and line.
class line_index {
public:
    explicit line_index(std::string_view text);
    /// From 1.
    int line_at(std::ptrdiff_t offset) const;

private:
    std::vector<std::ptrdiff_t> m_line_ends;
};

/// A parsed document that knows where it came from, so that errors name file and line.
class xml_file {
public:
    /// Throws format_error "name:line: reason" when the text is not well-formed.
    xml_file(std::string_view text, std::string name);
    ~xml_file();
    xml_file(const xml_file&) = delete;
    xml_file& operator=(const xml_file&) = delete;

    const std::string& name() const { return m_name; }
    pugi::xml_document& document() { return m_document; }
    const pugi::xml_document& document() const { return m_document; }
    pugi::xml_node root() const { return m_document.document_element(); }
    /// The root element, which must have this name.
    pugi::xml_node root(std::string_view expected_name) const;
    int line_of(pugi::xml_node node) const;

private:
    std::string m_name;
    line_index m_lines;
    pugi::xml_document m_document;
};

/// "name:line" for a node of a living xml_file; otherwise the node's path in its document.
std::string xml_where(pugi::xml_node node);
/// Throws format_error "name:line: message".
[[noreturn]] void xml_fail(pugi::xml_node node, std::string_view message);

/// The first child element of that name, which must be there.
pugi::xml_node required_child(pugi::xml_node node, const char* name);

/// An attribute as std::string, int, std::int64_t, float, bool or date_time.
/// Throws format_error, with file and line, when it is missing or malformed.
template <class T>
T required_attribute(pugi::xml_node node, const char* name);

/// The same, but a missing attribute gives the fallback, and so does an empty one unless T is a text.
template <class T>
T optional_attribute(pugi::xml_node node, const char* name, T fallback = T()) {
    const pugi::xml_attribute attribute = node.attribute(name);
    const bool absent = !attribute || (!std::is_same_v<T, std::string> && *attribute.value() == '\0');
    return absent ? fallback : required_attribute<T>(node, name);
}

/// Adds or replaces an attribute, in the form that the readers above expect. Truth is "True" or "False".
void set_attribute(pugi::xml_node node, const char* name, std::string_view value);
void set_attribute(pugi::xml_node node, const char* name, const char* value);
void set_attribute(pugi::xml_node node, const char* name, int value);
void set_attribute(pugi::xml_node node, const char* name, std::int64_t value);
void set_attribute(pugi::xml_node node, const char* name, float value);
void set_attribute(pugi::xml_node node, const char* name, bool value);
void set_attribute(pugi::xml_node node, const char* name, date_time value);

/// A node or whole document as text, without a declaration.
std::string xml_text(pugi::xml_node node, bool indented = false);

}  // namespace dw
