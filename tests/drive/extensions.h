#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "drive/driver.h"

// What the driver can do is registered where it is written:
//
//     const scenario_command k_heal("heal", [](driver&, const scenario_line&) { profile().hero().recover(1); });

namespace dw {

/// The words of a scenario's line after its command.
struct scenario_line {
    /// These are a `fault` when the word is missing or malformed.
    const std::string& word(size_t index) const;
    double number(size_t index) const;

    /// The words from `index` on, joined by single blanks.
    std::string rest(size_t index) const;

    std::vector<std::string> m_words;
};

/// A named function in the list of its kind.
template <class Signature, class Kind>
struct extension {
    using function = std::function<Signature>;

    extension(std::string name, function run) { all().emplace(std::move(name), std::move(run)); }

    static std::map<std::string, function>& all() {
        static std::map<std::string, function> registered;
        return registered;
    }
};

/// A scenario's command. Its name may be two words, as "expect shown".
using scenario_command = extension<void(driver&, const scenario_line&), struct scenario_command_kind>;

/// A verb of `deepwick-drive`, given the game's options and the words after it. It fails by throwing.
using driver_verb = extension<void(const launch_options&, const scenario_line&), struct driver_verb_kind>;

}  // namespace dw
