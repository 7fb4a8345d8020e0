#pragma once

#include <stdexcept>

namespace dw {

/// Text or bytes that are not what they should be. The message names the file and line where they are known.
class format_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace dw
