#pragma once

#include <optional>
#include <string>

// Small values kept on this device beside the save: which stories, guides and help pages were seen. The names are
// given without the save-key prefix.

namespace dw {

bool has_flag(const std::string& name);
void set_flag(const std::string& name, const std::string& value = {});
std::optional<std::string> flag_text(const std::string& name);

/// Sets the flag; true when it was not set before.
bool first_time(const std::string& name);

}  // namespace dw
