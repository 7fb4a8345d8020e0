#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/fault.h"
#include "platform/base/math.h"
#include "platform/scene/object.h"

namespace dw {

class component;
class node;

// How a field's type is written in a template; each throws a `fault` on a malformed text. To give a type of your own a
// written form, declare a `parse_field` beside it. A type without one is copied but cannot be set by a template.
void parse_field(std::string_view text, bool& value);
void parse_field(std::string_view text, int& value);
void parse_field(std::string_view text, float& value);
void parse_field(std::string_view text, std::string& value);
void parse_field(std::string_view text, vec2& value);  ///< "1 2", or one number for all.
void parse_field(std::string_view text, vec3& value);
void parse_field(std::string_view text, vec4& value);  ///< Also "#rrggbb" and "#rrggbbaa".

/// A field that names a method for a control to call, written "main_gui.click(setup)": the method `click` of the
/// nearest `main_gui` on the control's node or above it.
struct template_call {
    std::string m_class;
    std::string m_method;
    std::string m_argument;

    explicit operator bool() const { return !m_method.empty(); }

    /// Calls the method with the written argument, or else with the control's `value`. Nothing when none is named.
    void invoke(node& from, std::string_view value = {}) const;
};
void parse_field(std::string_view text, template_call& value);

/// From the objects of a tree to those of its copy.
using copy_map = std::unordered_map<const object*, object*>;

namespace detail {

std::vector<std::string_view> split_field_list(std::string_view text);
int parse_choice(std::string_view text, std::string_view choices);

/// The node at `path` as seen from `from` when `accepts` takes it, else its first component that `accepts` takes.
object& resolve_reference(node& from, std::string_view path, bool (*accepts)(const object&));

/// What a field's text is read against: the node whose references it resolves, and an enumeration's names.
struct field_source {
    node& m_owner;
    std::string_view m_choices;
};

template <class T>
struct field_traits {
    static constexpr bool k_links = false;

    static void parse(std::string_view text, T& value, const field_source& source) {
        if constexpr (requires { parse_field(text, value); }) {
            parse_field(text, value);
        } else if constexpr (std::is_enum_v<T>) {
            value = static_cast<T>(parse_choice(text, source.m_choices));
        } else {
            fail("it cannot be set in a template");
        }
    }
    static void copy(const T& from, T& to, const copy_map&) { to = from; }
};

template <class T>
struct field_traits<ref<T>> {
    static constexpr bool k_links = true;

    static void parse(std::string_view text, ref<T>& value, const field_source& source) {
        const auto accepts = [](const object& each) { return dynamic_cast<const T*>(&each) != nullptr; };
        value = text.empty() ? nullptr : static_cast<T*>(&resolve_reference(source.m_owner, text, accepts));
    }
    static void copy(const ref<T>& from, ref<T>& to, const copy_map& copies) {
        const auto found = copies.find(from.get());
        to = found == copies.end() ? from.get() : static_cast<T*>(found->second);
    }
};

template <class T>
struct field_traits<std::vector<T>> {
    static constexpr bool k_links = field_traits<T>::k_links;

    static void parse(std::string_view text, std::vector<T>& list, const field_source& source) {
        list.clear();
        for (const auto piece : split_field_list(text)) field_traits<T>::parse(piece, list.emplace_back(), source);
    }
    static void copy(const std::vector<T>& from, std::vector<T>& to, const copy_map& copies) {
        if constexpr (k_links) {
            to.resize(from.size());
            for (size_t i = 0; i < from.size(); ++i) field_traits<T>::copy(from[i], to[i], copies);
        } else {
            to = from;
        }
    }
};

}  // namespace detail

/// The fields of one component, as its `fields` declares them. Loading, copying and checking all go by this list.
///
/// Besides the types above: `ref<T>` (a path to a node or to the node of a component; it follows into a copy),
/// `std::vector` of any ("a|b|c"), enumerations, and `std::shared_ptr` to an asset (include "asset_field.h").
class field_list {
public:
    struct field {
        std::string_view m_name;
        std::string_view m_choices;
        void* m_value;
        bool m_links;  ///< It points at other nodes, so it is set once the whole tree stands.
        void (*m_parse)(std::string_view text, void* value, const detail::field_source& source);
        void (*m_copy)(const void* from, void* to, const copy_map& copies);
    };

    /// `choices` names an enumeration's values in order from 0, as "left center right"; a number is always taken.
    template <class T>
    void operator()(std::string_view name, T& value, std::string_view choices = {}) {
        m_fields.push_back({name, choices, &value, detail::field_traits<T>::k_links, parse<T>, copy<T>});
    }

    std::vector<field> m_fields;

private:
    template <class T>
    static void parse(std::string_view text, void* value, const detail::field_source& source) {
        detail::field_traits<T>::parse(text, *static_cast<T*>(value), source);
    }
    template <class T>
    static void copy(const void* from, void* to, const copy_map& copies) {
        detail::field_traits<T>::copy(*static_cast<const T*>(from), *static_cast<T*>(to), copies);
    }
};

/// The methods of one component that a `template_call` may name: `m("pick", this, &main_gui::pick)`.
class method_list {
public:
    template <class Owner, class Result>
    void operator()(std::string_view name, Owner* owner, Result (Owner::*method)()) {
        m_methods.emplace_back(name, [=](std::string_view) { (owner->*method)(); });
    }

    /// The one parameter may be a text or any type that `parse_field` reads.
    template <class Owner, class Result, class Parameter>
    void operator()(std::string_view name, Owner* owner, Result (Owner::*method)(Parameter)) {
        m_methods.emplace_back(name, [=](std::string_view text) {
            using plain = std::remove_cvref_t<Parameter>;
            std::conditional_t<std::is_same_v<plain, std::string_view>, std::string, plain> argument{};
            parse_field(text, argument);
            (owner->*method)(argument);
        });
    }

    std::vector<std::pair<std::string_view, std::function<void(std::string_view)>>> m_methods;
};

}  // namespace dw
