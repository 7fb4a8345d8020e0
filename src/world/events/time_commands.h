#pragma once

#include <pugixml.hpp>
#include <string_view>

namespace dw {

using time_command = void (*)(pugi::xml_node element);

/// What an element of that type does at once; null for an unknown type and for those that steer the runner itself.
time_command find_time_command(std::string_view type);

}  // namespace dw
