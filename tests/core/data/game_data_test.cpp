/*
 * Runs game_data on a temporary download folder and checks which content ends up in force. The
 * tests write packages there, call load, which judges the downloads, and in some cases load_txt,
 * which reads the tables, then compare the version and the files left in the folder. The last
 * tests cover the languages, the addresses of each distribution and the analytics events.
 */
#include "core/data/game_data.h"

#include <gmock/gmock.h>

#include "app/launch_options.h"
#include "core/run_options.h"
#include "platform/assets/assets.h"
#include "platform/formats/files.h"
#include "platform/formats/zip.h"
#include "platform/host/analytics.h"
#include "platform/scene/engine.h"
#include "platform/store/store.h"
#include "support/lying_files.h"
#include "support/temp_folder.h"

namespace dw {
namespace {

class game_data_test : public testing::Test {
protected:
    // Needs the folder's path, which is there because members are built before this body runs. The
    // assets are made anew for each test, as some tests switch them to loose files or to other
    // packages.
    game_data_test() {
        set_console_log_level(log_level::error);
        use<run_options>().m_data_dir = m_folder.m_path;
        provide<assets>(std::make_unique<assets>(launch_options().m_content_dir));
    }

    void download(const std::string& package, const std::string& file, const std::string& text) const {
        write_zip(m_folder / package, {{file, text}});
    }
    void download_version(const std::string& version) const {
        download("res_version", "version.xml", "<root><version ver='" + version + "'/></root>");
    }

    temp_folder m_folder;
    engine m_engine;
};

TEST(device_language, only_chinese_that_names_its_script_or_region_is_read_in_chinese) {
    const std::pair<const char*, e_language> locales[] = {
        {"zh_CN.UTF-8", e_language::Simplified},
        {"zh_SG", e_language::Simplified},
        {"zh-Hans", e_language::Simplified},
        {"zh_TW.UTF-8", e_language::Tranditional},
        {"zh_HK", e_language::Tranditional},
        {"zh-Hant-MO", e_language::Tranditional},
        {"zh", e_language::English},
        {"zh.UTF-8", e_language::English},
        {"en_GB.UTF-8", e_language::English},
        {"", e_language::English},
    };
    // A bare zh names neither script nor region, so it is read in English, just as an empty locale
    // is.
    for (const auto& [locale, language] : locales) {
        EXPECT_EQ(launch_options::language_of_locale(locale), language) << locale;
    }
}

TEST(content_version, only_a_higher_patch_of_the_same_release_stays) {
    // False means that the download stays. 17 beats 5 as a number, though as text it would sort
    // before it.
    EXPECT_FALSE(game_data::newverison_apk("1.2.5", "1.2.17"));
    // An equal or lower patch does not stay, nor does another major or minor number, even a higher
    // one such as 1.3.9, nor a version without three numbers.
    for (const char* downloaded : {"1.2.5", "1.2.4", "1.3.9", "2.2.9", "1.2", "1.2.x", ""}) {
        EXPECT_TRUE(game_data::newverison_apk("1.2.5", downloaded)) << downloaded;
    }
}

/// A package kept in a dated folder of its own under the downloads' set-aside folder.
testing::Matcher<std::string> kept_aside(const std::string& package) {
    // The optional number at the end allows for two folders dated to the same second.
    return testing::MatchesRegex(R"(\.set_aside/[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}-[0-9]{2}-[0-9]{2}(-[0-9]+)?/)" +
                                 package);
}

TEST_F(game_data_test, a_newer_download_is_in_force) {
    download_version("1.0.999");
    download("res_update", "t_lang_update.csv", "hello,a,Hello there,b\n");
    game_data data;
    data.load();
    EXPECT_EQ(data.version, "1.0.999");
    EXPECT_EQ(data.get_t_language_update("hello"), "Hello there");
}

TEST_F(game_data_test, a_damaged_download_is_deleted_and_nothing_else) {
    for (const char* file : {"res_version", "res_config", "result.txt", "res_kept/res_inside"}) {
        write_file(m_folder.m_path / file, "junk");
    }
    game_data data;
    data.load();
    // Only res_version and res_config go. The name result.txt lacks the underscore after res, and
    // res_inside lies in a subfolder, so neither is taken for a download.
    EXPECT_THAT(list_files(m_folder.m_path), testing::ElementsAre("res_kept/res_inside", "result.txt"));
    EXPECT_TRUE(data.load_txt());
}

TEST_F(game_data_test, a_download_without_a_version_counts_as_overtaken) {
    // The package opens as a zip but holds no version.xml. It is deleted like an outdated one, not
    // set aside, so the folder ends up empty.
    download("res_version", "other.txt", "1.0.999");
    game_data().load();
    EXPECT_THAT(list_files(m_folder.m_path), testing::IsEmpty());
}

TEST_F(game_data_test, a_download_that_does_not_load_is_set_aside_for_the_installed_content) {
    download_version("1.0.999");
    download("res_config", "t_exp_chest.csv", "level,exp,silver,gold\n1,many,,\n");
    game_data data;
    data.load();
    // load still accepts the download, as the word many in an integer column shows up only when
    // load_txt reads the tables. load_txt then sets all the packages aside, reads the installed
    // tables instead and still answers true.
    EXPECT_EQ(data.version, "1.0.999");
    EXPECT_TRUE(data.load_txt());
    EXPECT_FALSE(data.m_items.empty());
    EXPECT_EQ(data.version, "1.0.0");
    EXPECT_THAT(list_files(m_folder.m_path), testing::ElementsAre(kept_aside("res_config"), kept_aside("res_version")));

    // The texts that the title screen shows are read at start.
    download_version("1.0.999");
    download("res_update", "t_lang_update.csv", "\"unclosed\n");
    game_data again;
    again.load();
    // Here load alone falls back, because it already reads the update texts and meets the unclosed
    // quote.
    EXPECT_EQ(again.version, "1.0.0");
    // An answer equal to the key would mean that no text was found.
    EXPECT_NE(again.get_t_language_update("tables_damaged_title"), "tables_damaged_title");
    // The second refusal is kept in a folder of its own, beside the first.
    EXPECT_THAT(list_files(m_folder.m_path),
                testing::UnorderedElementsAre(kept_aside("res_config"), kept_aside("res_version"),
                                              kept_aside("res_update"), kept_aside("res_version")));
}

/// Whatever installed it, a download that the game's readers refuse is read through at the first start, set aside, and
/// its version refused for good; one that they take is read through only once.
TEST_F(game_data_test, a_download_with_a_picture_that_does_not_read_is_set_aside_and_refused) {
    // The store gets a folder of its own, so that its files do not turn up in the listings of the
    // download folder below.
    const temp_folder kept;
    provide<store>(std::make_unique<store>(kept.m_path));
    download_version("1.0.999");
    // The picture claims 100,000 by 100,000 pixels. This one package condemns the whole download,
    // so res_version is set aside with it.
    write_zip(m_folder / "res_ui_image_en", {{"logo.png", lying::png_claiming(100'000, 100'000)}});
    game_data data;
    data.load();
    EXPECT_EQ(data.version, "1.0.0");
    EXPECT_TRUE(data.take_set_aside_news());
    // The news is handed out once: the first call takes it and the second finds none.
    EXPECT_FALSE(data.take_set_aside_news());
    EXPECT_TRUE(game_data::was_refused("1.0.999"));
    EXPECT_THAT(list_files(m_folder.m_path),
                testing::ElementsAre(kept_aside("res_ui_image_en"), kept_aside("res_version")));

    // The version has to differ from 1.0.999, which is refused by now, and still be above the
    // installed 1.0.0.
    download_version("1.0.998");
    game_data sound;
    sound.load();
    EXPECT_EQ(sound.version, "1.0.998");
    EXPECT_FALSE(sound.take_set_aside_news());
    // The entry notes that this download was read through, which spares an unchanged one a second
    // reading.
    EXPECT_NE(use<store>().get("checked_downloads"), "");
    // Changed since it was read through, it is read again.
    write_zip(m_folder / "res_ui_image_en", {{"logo.png", "no picture"}});
    game_data changed;
    changed.load();
    EXPECT_EQ(changed.version, "1.0.0");
    EXPECT_TRUE(game_data::was_refused("1.0.998"));
}

TEST_F(game_data_test, a_malformed_installed_table_leaves_all_of_them_unloaded) {
    use<run_options>().m_dev = true;
    game_data data;
    data.load();
    error_capture errors;
    use<assets>().use_packages(m_folder.m_path);  // A download read as if it were the installed content.
    download("res_config", "t_exp_chest.csv", "level,exp,silver,gold\n1,many,,\n");
    // The installed content has nothing to fall back on, so load_txt answers false, and the items
    // read earlier must not remain beside a failed table.
    EXPECT_FALSE(data.load_txt());
    // Rows count from 1 below the header and columns from 0, so the place is the cell under exp.
    EXPECT_THAT(errors.take(), testing::ElementsAre(testing::HasSubstr("config/t_exp_chest: row 1, column 1")));
    EXPECT_TRUE(data.m_items.empty());
}

TEST_F(game_data_test, texts_answer_in_each_language_also_from_loose_files) {
    const std::pair<e_language, std::string> cases[] = {{e_language::English, "Not\u00a0enough\u00a0a b."},
                                                        {e_language::Simplified, "a b不足。"},
                                                        {e_language::Tranditional, "a b不足。"}};
    use<run_options>().m_dev = true;
    for (const auto& [language, text] : cases) {
        use<run_options>().m_language = language;
        game_data data;
        data.load();
        ASSERT_TRUE(data.load_txt());
        // The English text has unbreakable spaces of its own, while the argument put into it keeps
        // its plain space.
        EXPECT_EQ(data.get_t_language("100107", "a b"), text);
        // Compares two truths: the traditional name must appear in that language and must not
        // appear in the other two.
        EXPECT_EQ(data.get_t_item(Constants::GoldId)->m_name == "金幣", language == e_language::Tranditional);
    }
    EXPECT_FALSE(use<assets>().uses_packages());
}

TEST_F(game_data_test, only_the_google_distribution_moves_to_the_backup_host) {
    game_data data(parse_environment_settings(R"({"google": {"sdk": "https://g"}, "taptap": {"sdk": "https://t"},
        "google_content": "https://gc", "taptap_content": "https://tc/", "backup_content": "http://b/"})"));
    // One host is written without a closing slash and the other with it; both addresses come out
    // with a single slash before the path.
    EXPECT_EQ(data.m_asset_url(), "https://gc/assetbundle/");
    // At this count the Google distribution takes its notice from the backup host. TapTap, asked
    // below with the count unchanged, stays with its own.
    data.m_link_times = 10;
    EXPECT_EQ(data.m_notice_url(), "http://b/notice.xml");
    use<run_options>().m_platform = e_platform::TapTap;
    EXPECT_EQ(data.m_notice_url(), "https://tc/notice.xml");
    EXPECT_EQ(data.url_sdk(), "https://t");
    EXPECT_EQ(data.m_save_id(), "TS1");
}

struct mock_analytics : analytics {
    MOCK_METHOD(void, start, (const std::string&, const std::string&), (override));
    MOCK_METHOD(void, send, (const std::string&, const parameters&), (override));
};

TEST_F(game_data_test, events_carry_the_distribution_and_their_parameters) {
    using parameters = analytics::parameters;
    // provide takes ownership, so the mock is reached through the reference. The expectations must
    // be set before the events are sent, and gmock checks them when the mock is destroyed.
    mock_analytics& service = provide<analytics>(std::make_unique<mock_analytics>());
    EXPECT_CALL(service, send("Google_0803_dig", parameters{{"a", "1"}, {"b", "2"}}));
    EXPECT_CALL(service, send("Google_0803_gift_3",
                              parameters{{"af_currency", "USD"}, {"af_revenue", "6.48"}, {"af_quantity", "1"}}));
    const game_data data;
    // Names and values are split at the underscores and paired in order: a with 1 and b with 2.
    // The 3 has no name to go with and is left out.
    data.custon_event("dig", "a_b_", "1_2_3");
    // The amount is given in hundredths, so 648 is sent as 6.48.
    data.income_event("gift_3", 648);
}

}  // namespace
}  // namespace dw
