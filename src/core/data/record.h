#pragma once

#include <string>
#include <string_view>
#include <vector>

// A record is one row of a config table, read once and then shared read-only. Pictures, models and sounds are named by
// their asset paths. Names and descriptions are already in the player's language unless a comment says otherwise.

namespace dw {

/// An empty cell reads as "0", so this is how to ask whether a text column was left out.
inline bool is_blank(std::string_view cell) { return cell.empty() || cell == "0"; }

/// A row with free parameters whose meaning depends on the row's kind.
/// The getters throw `fault` for a position past the end and for a text that is no number.
struct s_t_base {
    std::vector<std::string> m_values;

    const std::string& get_value(int index) const;
    int get_value_int(int index) const;
    float get_value_float(int index) const;
    double get_value_decimal(int index) const;
};

}  // namespace dw
