// The version check, and the download of update packages.

#include <future>

#include "core/data/game_data.h"
#include "online/login/content_update.h"
#include "online/login/ui_login.h"
#include "online/network_overlay.h"
#include "online/server_call.h"
#include "platform/assets/assets.h"
#include "platform/formats/xml.h"
#include "platform/host/host.h"
#include "platform/store/store.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/slider.h"
#include "platform/widgets/label.h"

namespace dw {
namespace {

constexpr std::string_view k_update_click = "update/dianji";
/// An update package as it travels, before anything in it is unpacked.
constexpr std::size_t k_largest_package = 512u << 20;
/// A package may take long on a slow line; one that comes ever so slowly is given up all the same.
constexpr double k_package_deadline_seconds = 30 * 60;

/// Installs downloaded packages on a worker thread, one at a time and in order. After a failure it takes no more.
class package_installer {
public:
    enum class e_outcome { installed, refused, failed };

    /// `version` is what the version list says the package reaches.
    void add(std::string zip_bytes, std::string version) {
        if (m_outcome == e_outcome::installed)
            m_waiting.emplace_back(std::move(zip_bytes), update_terms{m_installed, std::move(version)});
        advance();
    }

    /// Starts the next package when the worker is free, and tells whether all is done.
    bool advance() {
        if (m_running.valid() && m_running.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready)
            collect();
        if (!m_running.valid() && !m_waiting.empty()) {
            auto [zip_bytes, terms] = std::move(m_waiting.front());
            m_running = std::async(std::launch::async, install_package, std::move(zip_bytes), use<store>().folder(),
                                   std::move(terms));
            m_waiting.pop_front();
        }
        return !m_running.valid();
    }

    bool failed() const { return m_outcome != e_outcome::installed; }
    /// Whether a package itself was at fault, so that it would be refused again, rather than the disk.
    bool refused() const { return m_outcome == e_outcome::refused; }

private:
    void collect() {
        m_outcome = outcome_of(m_running);
        log_info("{}", failed() ? "文件不存在" : "解压成功");
        if (failed()) m_waiting.clear();
    }

    static e_outcome outcome_of(std::future<void>& running) {
        try {
            running.get();
            return e_outcome::installed;
        } catch (const format_error& error) {
            log_error("[ZipUtility.UnzipFile]: {}", error.what());
            return e_outcome::refused;
        } catch (const std::exception& error) {
            log_error("[ZipUtility.UnzipFile]: {}", error.what());
            return e_outcome::failed;
        }
    }

    const std::filesystem::path m_installed = use<assets>().installed_package_folder();
    std::deque<std::pair<std::string, update_terms>> m_waiting;
    std::future<void> m_running;
    e_outcome m_outcome = e_outcome::installed;
};

}  // namespace

void ui_login::download_config() { walk(read_config()); }

task<> ui_login::read_config() {
    for (;;) {
        const http_response response = co_await download(config().m_config_url());
        if (const auto list = read_document(response, "config.xml")) {
            neterror(false);
            read_config_result0(update_plan::read(*list, config().version));
            co_return;
        }
        neterror(true);
        co_await content_failed(e_errorcode::C_DonwloadConfig);
    }
}

task<> ui_login::content_failed(e_errorcode code) {
    ++config().m_link_times;
    game().show_error_tip(code);
    return network_overlay::pause_before_retry();
}

void ui_login::read_config_result0(const update_plan& plan) {
    switch (plan.m_kind) {
        case update_plan::e_kind::up_to_date: return Init_condition();
        case update_plan::e_kind::packages: return offer_update(plan);
        case update_plan::e_kind::new_application: return update_version_large();
    }
}

// TapTap's store page takes the player on from here; elsewhere nothing would tell why the game goes no further.
void ui_login::update_version_large() {
    if (game().m_platform == e_platform::TapTap) return link_to_TapTap();
    game().quit_game(config().get_t_language_update("lang_update_01"),
                     config().get_t_language_update("update_needs_new_app"));
}

void ui_login::link_to_TapTap() { use<host>().open_url(config().settings().m_store_page_url); }

void ui_login::offer_update(const update_plan& plan) {
    // The same package would be refused again, and the player was told when it was.
    if (game_data::was_refused(plan.m_versions.back())) {
        log_warning("The update to {} was refused before, so it is not offered again", plan.m_versions.back());
        return Init_condition();
    }
    fill({{"ui_tip/frame/title", "lang_update_01"},
          {"ui_tip/frame/des", "lang_update_02"},
          {"ui_tip/frame/ok/text", "lang_update_05"},
          {"ui_tip/frame/close/text", "lang_update_06"}});
    at<button>("ui_tip/frame/ok").m_on_click.set(this, [this, plan] {
        at("ui_tip").set_active(false);
        game().play_sound(k_update_click);
        walk(update_version_small(plan));
    });
    at<button>("ui_tip/frame/close").m_on_click.set(this, [] {
        game().play_sound(k_update_click);
        game().quit_game();
    });
    at("ui_tip").set_active(true);
}

task<> ui_login::update_version_small(update_plan plan) {
    m_progress_bar->owner().set_active(true);
    co_await download_packageAsync(plan);
    Init_condition();
}

task<> ui_login::download_packageAsync(update_plan plan) {
    package_installer installer;
    for (size_t index = 0; index < plan.m_packages.size() && !installer.failed(); ++index) {
        std::string zip_bytes = co_await download_package(plan.m_packages[index]);
        installer.add(std::move(zip_bytes), plan.m_versions.at(index));
    }
    co_await until([&] { return installer.advance(); });
    if (installer.refused()) {
        game_data::refuse_update(plan.m_versions.back());
        tell_of_refused_update();
    } else if (installer.failed()) {
        game().show_error_tip(e_errorcode::C_DonwloadAsset);
    }
}

task<std::string> ui_login::download_package(std::string name) {
    for (;;) {
        // The address is made anew each time, as enough failures move the content to its backup host.
        m_update_version = use<http_client>().start(http_request::get(config().m_asset_url() + name + ".zip")
                                                        .up_to(k_largest_package)
                                                        .within(k_package_deadline_seconds));
        co_await until([&] { return m_update_version->m_done; });
        neterror(!m_update_version->m_response.ok());
        if (m_update_version->m_response.ok()) co_return m_update_version->m_response.m_body;
        co_await content_failed(e_errorcode::C_DonwloadAsset);
    }
}

void ui_login::update() {
    if (!m_update_version) return;
    m_progress = m_update_version->m_progress;
    m_progress_bar->set_value(m_progress);
    const bool arrived = m_update_version->m_done && m_progress >= 1;
    const std::string text = config().get_t_language_update(arrived ? "lang_update_04" : "lang_update_03");
    m_progress_bar->at<label>("text").set_text(format_text(text, number_text(m_progress * 100, "F2")));
}

}  // namespace dw
