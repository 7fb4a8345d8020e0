#pragma once

#include "core/data/config_tables.h"
#include "core/data/environment_settings.h"
#include "core/distribution.h"
#include "platform/assets/asset_file.h"
#include "platform/formats/text.h"
#include "platform/scene/service.h"

#include <memory>
#include <optional>

namespace dw {

class DFA;

/// What the game knows before anything is played: the config tables, the texts, the content version, and where and as
/// whom it talks to its servers. Reached through `config()`.
class game_data : public service, public config_tables {
public:
    explicit game_data(environment_settings settings = {});
    ~game_data() override;

    // Start-up

    /// Settles the language and the content version, and reads the texts that the login steps need.
    void load();
    /// Reads the package manifest, in package mode.
    void Init_mainAB();
    /// Reads every config table, once. A malformed table is logged, raises the alert that quits the game and leaves
    /// the tables unloaded; the answer says whether they are there.
    bool load_txt();
    bool tables_loaded() const { return m_tables_loaded; }

    std::string version;  ///< The content in force: major.minor.patch.
    e_language m_language = e_language::English;

    // Texts

    /// The text in the player's language, its spaces unbreakable; a missing key comes back as it is.
    std::string get_t_language(const std::string& id) const;
    /// The same with "{0}", "{1}"... filled in.
    template <class First, class... Rest>
    std::string get_t_language(const std::string& id, const First& first, const Rest&... rest) const {
        return format_text(get_t_language(id), first, rest...);
    }
    /// A text of the login and update steps; these are there before the tables are.
    std::string get_t_language_update(const std::string& id) const;

    /// The prohibited-word filter, built on first use.
    DFA& word_filter();

    // Assets

    /// Logs an error and answers nothing when there is no such asset.
    std::optional<asset_file> get_asset_res(std::string_view path) const;
    /// The path of the picture with the same file name in the folder of the player's language.
    std::string get_language_texture(std::string_view path) const;
    /// True when the installed content has overtaken the downloaded one, or the downloaded version is malformed.
    static bool newverison_apk(std::string_view installed, std::string_view downloaded);

    // Updates

    /// Remembers that the update to `version` cannot be installed, so that it is not offered again.
    static void refuse_update(const std::string& version);
    /// Whether the update to `version` was refused before.
    static bool was_refused(const std::string& version);
    /// True once, after this start set aside downloaded content that did not load: the player is to be told.
    bool take_set_aside_news() { return std::exchange(m_set_aside_news, false); }

    // Environment

    const environment_settings& settings() const { return m_settings; }
    e_platform platform() const;
    /// A development run that talks to the test servers.
    bool test_mode() const;

    const std::string& url_user() const { return servers().m_user; }
    const std::string& url_sdk() const { return servers().m_sdk; }
    const std::string& url_account() const { return servers().m_account; }
    const std::string& url_time() const { return servers().m_time; }

    /// The content server's base; it ends with '/'.
    std::string m_down_url() const;
    std::string m_notice_url() const { return m_down_url() + "notice.xml"; }
    std::string m_condition_url() const { return m_down_url() + "condition.xml"; }
    std::string m_config_url() const { return m_down_url() + "config.xml"; }
    std::string m_asset_url() const { return m_down_url() + "assetbundle/"; }

    const std::string& appid() const { return identity().m_app_id; }
    const std::string& channelid() const { return servers().m_channel_id; }
    const std::string& userkey() const { return identity().m_user_key; }
    const std::string& appkey() const { return identity().m_app_key; }
    const std::string& paykey() const { return identity().m_pay_key; }
    std::string phone_uid() const;

    /// The prefix of every key in the local store.
    std::string m_save_id() const;

    int m_link_times = 0;     ///< Failed content downloads so far.
    int m_connect_times = 3;  ///< How often a request is tried.

    // Analytics

    /// `event_keys` and `event_values` are parallel lists separated by '_'.
    void custon_event(const std::string& event_name, std::string_view event_keys = {},
                      std::string_view event_values = {}) const;
    /// `num` is in hundredths of the distribution's currency.
    void income_event(const std::string& event_name, int num) const;

private:
    const server_bases& servers() const;
    const signing_identity& identity() const;
    bool package_mode() const;
    void settle_version();
    /// Reads the downloaded packages with the game's readers, unless they are the very files that were read so before.
    void check_downloads();
    void load_update_texts();
    /// Moves the downloaded packages out of use and goes back to the installed content; false when there are none.
    bool set_downloads_aside(const std::string& reason);

    environment_settings m_settings;
    keyed_table<std::string, s_t_language> m_language_update;
    std::unique_ptr<DFA> m_word_filter;
    bool m_tables_loaded = false;
    bool m_set_aside_news = false;
};

}  // namespace dw
