#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/fields.h"

namespace dw {

struct asset_file;

/// One line of a story: `name value parameter=value parameter="two words"`.
struct story_command {
    /// A named parameter, read as a template's field would be.
    template <class T>
    T get(const std::string& parameter, T fallback = {}) const {
        if (const auto found = m_parameters.find(parameter); found != m_parameters.end())
            parse_field(found->second, fallback);
        return fallback;
    }

    std::string m_name;
    std::string m_value;  ///< The one parameter that goes without a name.
    std::map<std::string, std::string> m_parameters;
    std::string m_place;  ///< "file:line", for errors.
};

/// A story as its writer wrote it (docs/stories.md): commands, one to a line, and `[labels]` between them.
struct story_script {
    /// Throws a `fault` that names file and line when the text is malformed.
    static std::shared_ptr<story_script> load(const asset_file& file);

    /// The index of the command after a label.
    std::optional<size_t> find_label(const std::string& label) const;

    std::string m_path;
    std::vector<story_command> m_commands;
    std::map<std::string, size_t> m_labels;
};

}  // namespace dw
