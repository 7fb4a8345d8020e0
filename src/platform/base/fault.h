#pragma once

#include <stdexcept>

#include "platform/base/log.h"

namespace dw {

/// A step cannot go on: a dead handle, a missing node, malformed data. The engine logs it and abandons the callback.
class fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class... Args>
[[noreturn]] void fail(fmt::format_string<Args...> format, Args&&... args) {
    throw fault(fmt::vformat(format, fmt::make_format_args(args...)));
}

/// Runs `step`; when it throws, logs the error under the name `what` and answers false.
template <class Step>
bool guarded(std::string_view what, Step&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        log_error("{}: {}", what, error.what());
        return false;
    }
}

/// What `pointer` points at, for a row or an item that must be there: `need(config().get_t_item(id)).m_name`.
template <class Pointer>
auto& need(const Pointer& pointer, std::string_view what = "a required value") {
    if (!pointer) fail("{} is missing", what);
    return *pointer;
}

}  // namespace dw
