#include "platform/host/desktop_host.h"

#include <SDL.h>
#include <unistd.h>

#include "platform/formats/files.h"
#include "platform/formats/text.h"
#include "platform/host/host_sheet.h"
#include "platform/store/secrets.h"
#include "platform/store/store.h"

namespace dw {
namespace {

constexpr const char* k_sign_in_file = "sign_in.sealed";
// Both the length asked for in sign_in and the length that is_sign_in demands. Changing it makes a
// kept sign-in invalid, and the user then gets a new identity.
constexpr int k_token_digits = 64;
constexpr int k_address_digits = 16;

/// A text that stays the same for this user on this machine, and gives away nothing about either. It names the
/// device, which is no secret.
std::string stable_digest(std::string_view purpose) {
    const std::string machine = read_file("/etc/machine-id").value_or("");
    return hash_token(fmt::format("deepwick {} {} {}", purpose, machine, getuid()));
}

/// A token and an address, apart.
bool is_sign_in(std::string_view text) {
    const auto parts = split(text, ' ');
    return parts.size() == 2 && parts[0].size() == k_token_digits && parts[1].ends_with("@localhost");
}

}  // namespace

desktop_host::desktop_host(bool opens_urls)
    : m_device_id(stable_digest("device").substr(0, 32)), m_opens_urls(opens_urls) {}

// The sign-in stands in for a phone's account, so it must be a secret: it is made at random at the first sign-in and
// kept sealed beside the store, and nothing that another user of the machine can read gives it.
std::string desktop_host::sign_in() {
    store& kept = use<store>();
    // A file that is missing or has another form counts as no sign-in, and the new one replaces
    // it.
    if (const auto known = kept.read_sealed_file(k_sign_in_file); known && is_sign_in(*known)) return *known;
    const std::string made =
        fmt::format("{} player-{}@localhost", secure_random_hex(k_token_digits), secure_random_hex(k_address_digits));
    kept.write_sealed_file(k_sign_in_file, made);
    log_info("A new sign-in was made for this data folder");
    return made;
}

void desktop_host::open_url(const std::string& url) {
    log_info("Opening {}", url);
    // Addresses of other schemes are logged but never handed to the system.
    const bool is_web_page = url.starts_with("http://") || url.starts_with("https://");
    if (m_opens_urls && is_web_page && SDL_OpenURL(url.c_str()) != 0)
        log_warning("Cannot open {}: {}", url, SDL_GetError());
}

void desktop_host::open_in(const std::string& package, const std::string&) { fail("{} is not installed", package); }

// Only the version is returned directly; the other methods return nothing here and answer later by
// callback. A payment with the wrong number of arguments fails like an unknown method.
std::optional<int> desktop_host::call(std::string_view method, const std::vector<std::string>& arguments) {
    if (method == "GetAndroidVersion") return 0;
    if (method == "toGoogleLogin") {
        answer("googleLogin", sign_in());
    } else if (method == "toGooglePay" && arguments.size() == 1) {
        pay(arguments.front());
    } else {
        fail("the host has no such method");
    }
    return std::nullopt;
}

void desktop_host::pay(const std::string& order_text) {
    // The separator becomes a single character that split can take: "gems_-_1234_-_77" gives the
    // product "gems", the order 1234 and the user "77".
    const auto parts = split(replace_all(order_text, "_-_", "\n"), '\n');
    if (parts.size() != 3) fail("\"{}\" is not a product, an order and a user", order_text);
    const std::int64_t order = to_long(parts[1]);
    // Accepting the sheet reports "paid 1234", dismissing it "cancelled 1234".
    host_sheet::open("host/payment", m_listing ? m_listing(parts[0]) : "").m_on_end.add(this, [this, order](bool paid) {
        answer("googlePayparam", payment_report{order, paid}.to_string());
    });
}

void desktop_host::answer(std::string callback_name, std::string text) {
    after(0, [this, callback_name = std::move(callback_name), text = std::move(text)] {
        m_on_callback(callback_name, text);
    });
}

void desktop_host::show_sms(const std::string& code) {
    if (m_sms) m_sms->destroy();
    m_sms = host_sheet::open("host/sms", code).owner();
}

void desktop_ads::load(const ad_request& request, load_listener listener) {
    // The request and the listener are captured by copy because the references may be gone when
    // this runs. Whether the service was started is also judged then, not at the call.
    after(0, [=, this] {
        if (!m_started) return listener(0, "the ad service was not started");
        // Counting up before use makes the first handle 1, which keeps 0 free to mean no ad.
        m_loaded[++m_last_handle] = request.m_format;
        listener(m_last_handle, "");
    });
}

void desktop_ads::inspect() {
    // Handles are given out one by one, so the last one is also the number of ads loaded so far.
    log_info("Ads: {}, {} loaded and {} waiting", m_started ? "started" : "not started", m_last_handle,
             m_loaded.size());
}

void desktop_ads::show(ad_handle ad, show_listener listener) {
    // Taking the ad out at once makes each handle good for one showing: is_ready turns false, and
    // a second show reports `failed`.
    const auto loaded = m_loaded.extract(ad);
    if (!loaded) return after(0, [listener] { listener(e_ad_event::failed); });

    const bool pays = loaded.mapped() == e_ad_format::rewarded || loaded.mapped() == e_ad_format::rewarded_interstitial;
    after(0, [listener] { listener(e_ad_event::opened); });
    host_sheet::open("host/ad").m_on_end.add(this, [listener, pays](bool watched) {
        // A rewarded ad watched to its end sends `rewarded`, then `closed`; one that is dismissed,
        // or of a format that does not pay, sends only `closed`.
        if (watched && pays) listener(e_ad_event::rewarded);
        listener(e_ad_event::closed);
    });
}

}  // namespace dw
