#pragma once

#include "core/data/record.h"

namespace dw {

/// One text key with its wording in each `e_language`.
struct s_t_language {
    std::string id;
    std::vector<std::string> languages;
};

/// A part of a random hero name.
struct s_t_name {
    int type = 0;  ///< Which part.
    std::string name;
};

/// A sound that the game names by id.
struct s_t_sound {
    std::string ID;
    std::string des;
    std::string model;  ///< The sound's asset path.
};

/// A number that designers tune. A double, because dates are among them.
struct s_t_const {
    std::string m_name;
    double m_value = 0;
};

}  // namespace dw
