#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/fields.h"

namespace dw {

struct asset_file;

/// One element of a template, knowing where it was written.
struct markup {
    struct attribute {
        std::string m_name;
        std::string m_value;
    };

    std::string m_tag;
    std::vector<attribute> m_attributes;
    std::vector<markup> m_children;
    std::string m_place;  ///< "file:line", for errors.

    /// The file as it is written.
    static std::shared_ptr<markup> load(const asset_file& file);

    const std::string* find(std::string_view name) const;
    void set(std::string_view name, std::string value);

    /// Removes an attribute and answers its text, or the empty text.
    std::string take(std::string_view name);

    /// An attribute read as a field of type `T` would be.
    template <class T>
    T get(std::string_view name, T fallback = {}) const {
        if (const std::string* text = find(name)) parse_field(*text, fallback);
        return fallback;
    }
};

/// Works out the includes, styles, parameters, repeats and theme values of a file (see docs/templates.md).
markup expand_markup(const markup& root);

}  // namespace dw
