#pragma once

#include <string_view>
#include <unordered_map>

namespace dw {

class unit;
struct s_action;
struct s_action_set;

/// One entry being run: on whom, and as part of which set.
struct entry_call {
    unit& actor;
    const s_action& entry;
    s_action_set& set;
};

using entry_table = std::unordered_map<std::string_view, void (*)(const entry_call&)>;

/// The entries that show, copy and fire effect objects.
entry_table effect_entries();

/// Whether the interpreter acts on entries of this type.
bool is_entry_type(std::string_view type);

}  // namespace dw
