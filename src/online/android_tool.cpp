/*
 * Forwards calls by name to the host inside guarded, which keeps a failure from the caller.
 */
#include "online/android_tool.h"

#include "platform/host/host.h"

namespace dw {

void AndroidTool::ExcuteAndroidMethod(const std::string& method, const std::vector<std::string>& args) const {
    log_info("ExcuteAndroidMethod: {}", method);
    guarded(method + "()", [&] { use<host>().call(method, args); });
}

int AndroidTool::GetAndroidData(const std::string& method, const std::vector<std::string>& args) const {
    std::optional<int> value;
    if (guarded(method + "()", [&] { value = use<host>().call(method, args); })) {
        log_info("{}(): {}", method, value ? std::to_string(*value) : "");
    }
    // Still empty after a failure or a method without a result, so a returned 0 looks the same as
    // either.
    return value.value_or(0);
}

}  // namespace dw
