#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/event.h"
#include "platform/scene/service.h"

namespace dw {

/// The application that hosts the game: on a phone its activity, on the desktop a stand-in.
class host : public service {
public:
    /// Stays the same from run to run.
    virtual std::string device_id() const = 0;
    virtual std::string device_model() const = 0;

    virtual void open_url(const std::string& url) = 0;
    virtual bool is_installed(const std::string& package) const = 0;
    /// Has the application of that package show an address, such as a store page.
    virtual void open_in(const std::string& package, const std::string& address) = 0;

    /// Calls a method of the host by name and gives what it returns. Throws when there is no such method or it fails.
    virtual std::optional<int> call(std::string_view method, const std::vector<std::string>& arguments) = 0;

    /// The host's answers, as a callback's name ("googleLogin", "googlePayparam", "wait", "AndroidMessage") and its one
    /// text. They come on the main thread, and never inside the call that asked for them.
    event<const std::string&, const std::string&> m_on_callback;
};

/// The outcome of a payment, as the host reports it through "googlePayparam": "paid 1234" or "cancelled 1234".
struct payment_report {
    static std::optional<payment_report> parse(std::string_view text);
    std::string to_string() const;

    std::int64_t m_order = 0;
    bool m_paid = false;
};

}  // namespace dw
