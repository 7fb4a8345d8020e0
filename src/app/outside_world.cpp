/*
 * Provides the services that connect the game with what lies outside it, and returns the settings
 * that tell it which servers to use. The settings text comes either from a server embedded in the
 * process or from the given file, and both ways end in the same parser. Once provided, the
 * embedded server is served by a callback in the network phase of each frame.
 */
#include "app/outside_world.h"

#include "core/data/environment_settings.h"
#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/formats/files.h"
#include "platform/host/analytics.h"
#include "platform/host/desktop_host.h"
#include "platform/host/device_clock.h"
#include "platform/net/curl_client.h"

namespace dw {

embedded_server::embedded_server(const std::filesystem::path& data_dir, const std::filesystem::path& content_dir,
                                 desktop_host& host)
    : m_server(data_dir / "server", content_dir / "loose/server") {
    each_frame(phase::network, [this, screen = ref(host)] {
        // The server gets the device's time before its messages are taken, and gets it anew each
        // frame, so the two clocks stay together.
        m_server.set_clock(use<device_clock>().utc_now());
        for (const text_message& sms : m_server.take_messages()) screen->show_sms(sms.m_code);
    });
}

environment_settings provide_outside_world(const std::filesystem::path& data_dir,
                                           const std::filesystem::path& content_dir,
                                           const std::filesystem::path& config_file, bool interactive) {
    desktop_host& desktop = provide<host>(std::make_unique<desktop_host>(interactive));
    desktop.m_listing = [](const std::string& product) -> std::string {
        // The gifts are looked up when a product is asked for and not here, since the game data is
        // built only afterwards, from this function's result.
        const auto& gifts = config().m_gift;
        const auto gift = std::ranges::find(gifts, product, &s_t_gift::m_google_id);
        // An unknown product gives an empty text, a known one its name and its price on two lines.
        return gift == gifts.end() ? "" : fmt::format("{}\n{}", gift->m_name, gift->m_price_lang);
    };
    provide<ad_network>(std::make_unique<desktop_ads>());
    provide<analytics>(std::make_unique<file_analytics>(data_dir / "analytics.jsonl"));

    std::optional<std::string> settings;
    if (config_file.empty()) {
        settings = provide<embedded_server>(std::make_unique<embedded_server>(data_dir, content_dir, desktop))
                       .m_server.client_settings();
    } else {
        settings = read_file(config_file);
    }
    if (!settings) fail("Cannot read the settings file {}.", config_file.string());
    provide<http_client>(std::make_unique<curl_client>());
    return parse_environment_settings(*settings);
}

}  // namespace dw
