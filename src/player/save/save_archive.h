#pragma once

#include "platform/base/ordered_map.h"
#include "platform/formats/text.h"
#include "platform/formats/xml.h"
#include "player/save/save_corrections.h"

namespace dw {

/// One element of the save, being written or being read. The document is described once, in these terms, and the same
/// description runs in both directions. Reading notes whatever it has to correct or set aside, and throws at nothing.
class save_archive {
public:
    enum class repeats { set_aside, later_wins };

    /// For writing.
    explicit save_archive(pugi::xml_node element) : m_element(element) {}
    /// For reading.
    save_archive(pugi::xml_node element, save_corrections& corrections)
        : m_element(element), m_corrections(&corrections) {}

    bool is_reading() const { return m_corrections != nullptr; }
    pugi::xml_node node() const { return m_element; }
    save_corrections& corrections() const { return *m_corrections; }

    /// Reading answers whether there was a value to read; a missing one is noted.
    template <class T>
    bool required(const char* name, T& value) {
        if (is_reading()) return m_corrections->read(m_element, name, value);
        set_attribute(m_element, name, value);
        return true;
    }

    /// A list is one attribute, with a '|' after every value.
    template <class T>
    void required(const char* name, std::vector<T>& values) {
        if (is_reading()) return m_corrections->read_list(m_element, name, values);
        std::string text;
        for (const T& value : values) text += to_text(value) + '|';
        set_attribute(m_element, name, text);
    }

    /// A missing attribute leaves the value as it is.
    template <class T>
    void optional(const char* name, T& value) {
        if (is_reading()) {
            m_corrections->read(m_element, name, value, false);
        } else {
            required(name, value);
        }
    }

    /// A child element, which `describe` is run on. A missing one leaves everything as it is.
    template <class Describe>
    void element(const char* name, Describe describe) {
        const pugi::xml_node child = is_reading() ? m_element.child(name) : m_element.append_child(name);
        if (child) describe(with(child));
    }

    /// The same, but reading takes every child of that name.
    template <class Describe>
    void every_element(const char* name, Describe describe) {
        if (!is_reading()) return element(name, describe);
        for (const pugi::xml_node child : m_element.children(name)) describe(with(child));
    }

    /// One child element for each entry of a list; reading appends.
    template <class T, class Describe>
    void each(const char* name, std::vector<T>& entries, Describe describe) {
        if (is_reading()) {
            for (const auto child : m_element.children(name)) describe(with(child), entries.emplace_back());
        } else {
            for (T& entry : entries) describe(with(m_element.append_child(name)), entry);
        }
    }

    /// One child element for each entry of a map, with its key and its value as attributes. An entry without a key
    /// is set aside, and so is one whose key came before when the rule says so.
    template <class Key, class Value>
    void entries(const char* name, const char* key_name, const char* value_name, ordered_map<Key, Value>& map,
                 repeats rule) {
        using saved_key = std::conditional_t<std::is_enum_v<Key>, int, Key>;
        if (!is_reading()) {
            for (auto [key, value] : map) {
                save_archive child = with(m_element.append_child(name));
                saved_key written = key;
                child.required(key_name, written);
                child.required(value_name, value);
            }
            return;
        }
        for (const pugi::xml_node element : m_element.children(name)) {
            save_archive child = with(element);
            saved_key key{};
            Value value{};
            if (!child.required(key_name, key)) {
                m_corrections->note(element, "is set aside");
                continue;
            }
            child.required(value_name, value);
            if (rule == repeats::set_aside && map.contains(static_cast<Key>(key))) {
                m_corrections->note(element, "repeats its key, and is set aside");
                continue;
            }
            map[static_cast<Key>(key)] = std::move(value);
        }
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

    save_archive with(pugi::xml_node child) const {
        return is_reading() ? save_archive(child, *m_corrections) : save_archive(child);
    }

    pugi::xml_node m_element;
    save_corrections* m_corrections = nullptr;
};

}  // namespace dw
