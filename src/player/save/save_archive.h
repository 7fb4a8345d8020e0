#pragma once

#include "platform/base/ordered_map.h"
#include "platform/formats/text.h"
#include "platform/formats/xml.h"

namespace dw {

/// One element of the save, being written or being read. The document is described once, in these terms, and the same
/// description runs in both directions. Reading throws at whatever is malformed.
class save_archive {
public:
    enum class direction { writing, reading };
    enum class repeats { refused, later_wins };

    save_archive(pugi::xml_node element, direction way) : m_element(element), m_way(way) {}

    bool is_reading() const { return m_way == direction::reading; }
    pugi::xml_node node() const { return m_element; }

    template <class T>
    void required(const char* name, T& value) {
        if (is_reading()) {
            value = required_attribute<T>(m_element, name);
        } else {
            set_attribute(m_element, name, value);
        }
    }

    /// A list is one attribute, with a '|' after every value.
    template <class T>
    void required(const char* name, std::vector<T>& values) {
        std::string text;
        for (const T& value : values) text += to_text(value) + '|';
        required(name, text);
        if (!is_reading()) return;
        values.clear();
        for (const std::string& piece : split_list(text)) from_text(piece, values.emplace_back());
    }

    /// A missing attribute leaves the value as it is.
    template <class T>
    void optional(const char* name, T& value) {
        if (!is_reading() || m_element.attribute(name)) required(name, value);
    }

    /// A child element, which `describe` is run on. A missing one leaves everything as it is.
    template <class Describe>
    void element(const char* name, Describe describe) {
        const pugi::xml_node child = is_reading() ? m_element.child(name) : m_element.append_child(name);
        if (child) describe(save_archive(child, m_way));
    }

    /// The same, but reading takes every child of that name.
    template <class Describe>
    void every_element(const char* name, Describe describe) {
        if (!is_reading()) return element(name, describe);
        for (const pugi::xml_node child : m_element.children(name)) describe(save_archive(child, m_way));
    }

    /// One child element for each entry of a list; reading appends.
    template <class T, class Describe>
    void each(const char* name, std::vector<T>& entries, Describe describe) {
        if (is_reading()) {
            for (const auto child : m_element.children(name))
                describe(save_archive(child, m_way), entries.emplace_back());
        } else {
            for (T& entry : entries) describe(save_archive(m_element.append_child(name), m_way), entry);
        }
    }

    /// One child element for each entry of a map, with its key and its value as attributes.
    template <class Key, class Value>
    void entries(const char* name, const char* key_name, const char* value_name, ordered_map<Key, Value>& map,
                 repeats rule) {
        using saved_key = std::conditional_t<std::is_enum_v<Key>, int, Key>;
        std::vector<std::pair<saved_key, Value>> list;
        if (!is_reading()) list.assign(map.begin(), map.end());
        each(name, list, [&](save_archive child, auto& entry) {
            child.required(key_name, entry.first);
            child.required(value_name, entry.second);
            if (!is_reading()) return;
            const auto key = static_cast<Key>(entry.first);
            if (rule == repeats::refused && map.contains(key)) xml_fail(child.node(), "the key is repeated");
            map[key] = entry.second;
        });
    }

    /// An element that holds nothing but a list in its attribute "id".
    template <class T>
    void id_list(const char* name, std::vector<T>& values) {
        element(name, [&](save_archive list) { list.required("id", values); });
    }

private:
    static std::string to_text(int value) { return std::to_string(value); }
    static std::string to_text(const std::string& value) { return value; }
    static std::string to_text(date_time value) { return value.to_string(); }

    static void from_text(const std::string& text, int& value) { value = to_int(text); }
    static void from_text(const std::string& text, std::string& value) { value = text; }
    static void from_text(const std::string& text, date_time& value) {
        const std::optional<date_time> parsed = date_time::parse(text);
        if (!parsed) throw format_error("'" + text + "' is not a date");
        value = *parsed;
    }

    pugi::xml_node m_element;
    direction m_way;
};

}  // namespace dw
