#pragma once

#include <optional>
#include <string>

#include "platform/base/ordered_map.h"

// Small values kept on this device beside the save: which stories, guides and help pages were seen. The names are
// given without the save-key prefix.

namespace dw {

bool has_flag(const std::string& name);
void set_flag(const std::string& name, const std::string& value = {});
std::optional<std::string> flag_text(const std::string& name);

/// Numbers kept in pairs, as "key|value|key|value|".
void set_flag_pairs(const std::string& name, const ordered_map<int, int>& pairs);
/// The pairs of a flag that can be read; a missing flag, or a pair that is not two numbers, gives nothing.
ordered_map<int, int> flag_pairs(const std::string& name);

/// Sets the flag; true when it was not set before.
bool first_time(const std::string& name);

}  // namespace dw
