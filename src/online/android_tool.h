#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dw {

/// Calls the host application by method name. A failure is logged and never reaches the caller; answers come back
/// through the callbacks of `sys`.
class AndroidTool {
public:
    void ExcuteAndroidMethod(const std::string& method, const std::vector<std::string>& args = {}) const;
    /// What the method returns; 0 when it fails or returns nothing.
    int GetAndroidData(const std::string& method, const std::vector<std::string>& args = {}) const;

    void toGoogleLogin() const { ExcuteAndroidMethod("toGoogleLogin"); }
    /// `param` is the product id, the order id and the SDK user id, joined by "_-_".
    void toGooglepay(const std::string& param) const { ExcuteAndroidMethod("toGooglePay", {param}); }
    int GetAndroidVersion() const { return GetAndroidData("GetAndroidVersion"); }
};

}  // namespace dw
