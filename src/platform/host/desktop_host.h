#pragma once

#include "platform/host/ad_network.h"
#include "platform/host/host.h"

namespace dw {

class node;

/// Stands in for a phone's host application. Sign-in is automatic, as a secret identity that belongs to the data
/// folder; a payment is a sheet that charges nothing.
class desktop_host : public host {
public:
    /// With `opens_urls` off, addresses are only logged, as scripted runs want.
    explicit desktop_host(bool opens_urls);

    std::string device_id() const override { return m_device_id; }
    std::string device_model() const override { return "Linux desktop"; }
    void open_url(const std::string& url) override;
    bool is_installed(const std::string&) const override { return false; }
    void open_in(const std::string& package, const std::string& address) override;
    std::optional<int> call(std::string_view method, const std::vector<std::string>& arguments) override;

    /// Shows an SMS as a phone would, at the top of the screen.
    void show_sms(const std::string& code);

    /// What the payment sheet says of a product, as a store lists it: its name and price.
    std::function<std::string(const std::string& product)> m_listing;

private:
    /// The token and the address of the account, made at the first sign-in.
    std::string sign_in();
    void pay(const std::string& order_text);
    void answer(std::string callback_name, std::string text);

    std::string m_device_id;
    bool m_opens_urls;
    ref<node> m_sms;
};

/// Stands in for both ad networks: every ad is a short card that can be watched to its end or closed.
class desktop_ads : public ad_network {
public:
    void start(const std::string&, const std::string&) override { m_started = true; }
    void load(const ad_request& request, load_listener listener) override;
    bool is_ready(ad_handle ad) const override { return m_loaded.contains(ad); }
    void show(ad_handle ad, show_listener listener) override;
    void discard(ad_handle ad) override { m_loaded.erase(ad); }
    void inspect() override;

private:
    std::map<ad_handle, e_ad_format> m_loaded;
    ad_handle m_last_handle = 0;
    bool m_started = false;
};

}  // namespace dw
