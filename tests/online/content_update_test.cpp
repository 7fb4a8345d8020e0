#include "online/login/content_update.h"

#include <gmock/gmock.h>

#include "app/launch_options.h"
#include "platform/formats/files.h"
#include "platform/formats/text.h"
#include "platform/formats/xml.h"
#include "platform/formats/zip.h"
#include "platform/render/texture.h"
#include "support/lying_files.h"
#include "support/temp_folder.h"

namespace dw {
namespace {

using testing::ElementsAre;

std::string zipped(const std::vector<zip_entry>& entries) {
    const temp_folder folder;
    write_zip(folder / "zip", entries);
    return *read_file(folder / "zip");
}

TEST(update_plan, starts_at_the_installed_version) {
    const xml_file list(R"(<root><versionlist>
        <version ver="1.2.2" high_ver="1.2.3" ab_version="old"/>
        <version ver="1.2.3" high_ver="1.2.4" ab_version="a"/>
        <version ver="1.2.4" high_ver="1.2.5" ab_version="b"/></versionlist></root>)",
                        "list");
    EXPECT_EQ(update_plan::read(list, "1.2.3").m_kind, update_plan::e_kind::packages);
    EXPECT_THAT(update_plan::read(list, "1.2.3").m_packages, ElementsAre("a", "b"));
    EXPECT_EQ(update_plan::read(list, "1.2.5").m_kind, update_plan::e_kind::up_to_date);
    EXPECT_THROW(update_plan::read(list, "1.2"), format_error);

    const xml_file minor(
        R"(<root><versionlist><version ver="1.2.3" high_ver="1.3.0" ab_version="a"/></versionlist></root>)", "list");
    EXPECT_EQ(update_plan::read(minor, "1.2.3").m_kind, update_plan::e_kind::new_application);
}

/// A folder of installed content, as small as the checks allow: its tables and texts are the game's own.
struct installed_content {
    installed_content() {
        const std::filesystem::path game = launch_options().m_content_dir / "packages";
        // The icons give it enough weight that an update may hold the largest asset of every kind.
        for (const char* name : {"res_config", "res_update", "res_version", "res_ui", "res_icon", "res_demo", "main"}) {
            write_file(m_folder / name, *read_file(game / name));
        }
        m_tables = *read_file(m_folder / "res_config");
    }

    update_terms terms(std::string version = "1.0.1") const { return {m_folder.m_path, std::move(version)}; }

    temp_folder m_folder;
    std::string m_tables;
};

zip_entry version_package(const std::string& version) {
    return {"res_version", zipped({{"version.xml", "<root><version ver='" + version + "'/></root>"}})};
}

TEST(install_package, is_all_or_nothing) {
    const installed_content installed;
    const temp_folder folder;
    const auto data = folder / "data";
    write_file(data / "res_config", "old");
    const zip_entry good{"res_config", installed.m_tables};
    const zip_entry version = version_package("1.0.1");

    const zip_entry spoilers[] = {{"../outside", "x"},
                                  {"a/../../outside", "x"},
                                  {(folder / "outside").string(), "x"},
                                  {"store.key", "x"},
                                  {"./a/../store.db", "x"},
                                  {"server/server.db", "x"},
                                  {"res_ui", "no zip"},
                                  {"res_config/inside", "x"},
                                  // Nothing that the content does not read: not the log, nor a save's backup.
                                  {"deepwick.log", "x"},
                                  {"analytics.jsonl", "x"},
                                  {"2-2026-01-01T00-00-00.txt", "x"},
                                  {"main", "x"},
                                  {"res_other", installed.m_tables},
                                  {"extra/read_me", "x"},
                                  // A table that does not load, and texts that do not.
                                  {"res_config", zipped({{"t_exp_chest.csv", "level,exp,silver,gold\n1,many,,\n"}})},
                                  {"res_update", zipped({{"t_lang_update.csv", "\"unclosed\n"}})},
                                  // A screen that does not read.
                                  {"res_ui", zipped({{"main_gui.xml", "<root><unclosed"}})}};
    for (const zip_entry& spoiler : spoilers) {
        EXPECT_ANY_THROW(install_package(zipped({good, version, spoiler}), data, installed.terms())) << spoiler.m_name;
        EXPECT_THAT(list_files(folder.m_path), ElementsAre("data/res_config"));
        EXPECT_EQ(read_file(data / "res_config"), "old");
    }
    EXPECT_ANY_THROW(install_package("no zip", data, installed.terms()));

    install_package(zipped({good, version, {"res_ui", *read_file(installed.m_folder / "res_ui")}}), data,
                    installed.terms());
    EXPECT_THAT(list_files(data), ElementsAre("res_config", "res_ui", "res_version"));
    EXPECT_EQ(read_file(data / "res_config"), good.m_bytes);
}

TEST(install_package, must_be_the_version_that_the_list_promised) {
    const installed_content installed;
    const temp_folder data;
    EXPECT_ANY_THROW(install_package(zipped({version_package("1.0.2")}), data.m_path, installed.terms("1.0.1")));
    // Without a version of its own, it would leave the game where it was, and the update offered for ever.
    EXPECT_ANY_THROW(install_package(zipped({{"res_config", installed.m_tables}}), data.m_path, installed.terms()));
    EXPECT_THAT(list_files(data.m_path), testing::IsEmpty());

    install_package(zipped({version_package("1.0.1")}), data.m_path, installed.terms("1.0.1"));
    install_package(zipped({{"res_config", installed.m_tables}}), data.m_path, installed.terms("1.0.1"));
    EXPECT_THAT(list_files(data.m_path), ElementsAre("res_config", "res_version"));
}

TEST(install_package, refuses_what_unpacks_past_its_bounds) {
    const installed_content installed;
    const temp_folder data;
    std::string document = "<r>";
    while (document.size() < (3u << 20)) document += "<a/>";
    document += "</r>";
    const std::string pictures(4u << 20, '\0');
    const std::pair<const char*, std::vector<zip_entry>> swollen[] = {
        // Within what the update may unpack, but more than the game reads of a document.
        {"a large document", {{"big.xml", document}}},
        // Each within its kind, but not all of them together with the installed packages' four times over.
        {"many pictures",
         {{"a.png", pictures}, {"b.png", pictures}, {"c.png", pictures}, {"d.png", pictures}, {"e.png", pictures}}},
    };
    for (const auto& [what, assets] : swollen) {
        const zip_entry demo{"res_demo", zipped(assets)};
        EXPECT_THAT(
            [&] {
                install_package(zipped({version_package("1.0.1"), demo}), data.m_path, installed.terms());
            },
            testing::ThrowsMessage<format_error>(testing::HasSubstr("more than")))
            << what;
        EXPECT_THAT(list_files(data.m_path), testing::IsEmpty());
    }
}

/// What the game ships would pass as an update: a picture larger than the bound would be refused when it is loaded.
TEST(check_package_assets, passes_the_installed_content) {
    for (const auto& file : std::filesystem::directory_iterator(launch_options().m_content_dir / "packages")) {
        EXPECT_NO_THROW(check_package_assets(file.path())) << file.path();
    }
}

/// The archive with one name given in place of another of the same length, as no writer would.
std::string with_name_repeated(const std::vector<zip_entry>& entries, const std::string& name,
                               const std::string& again) {
    const temp_folder folder;
    write_zip(folder / "zip", entries, e_zip_method::stored);
    return replace_all(*read_file(folder / "zip"), again, name);
}

/// Each asset is read as the game would read it before anything is written: one that the title, a scene or the camp
/// would fail on would otherwise greet every start.
TEST(install_package, refuses_what_the_game_would_not_read) {
    const installed_content installed;
    const temp_folder data;
    const std::string hero = *read_file(launch_options().m_content_dir / "loose/model/actor/hero.glb");
    struct unreadable {
        const char* m_what;
        std::string m_name, m_bytes;
    };
    const unreadable cases[] = {
        {"a header that claims too much", "logo.png", lying::png_claiming(100'000, 100'000)},
        {"a picture too large", "logo.png", lying::png_claiming(8192, 8192)},
        {"pixels that do not decode", "logo.png", lying::png_claiming(4, 4, "rubbish")},
        {"a model that lies about its length", "hero.glb",
         lying::glb_with_length(hero, lying::k_glb_lengths[0], 1u << 30)},
        {"a model whose document lies about its length", "hero.glb",
         lying::glb_with_length(hero, lying::k_glb_lengths[1], 0x7ffffff0)},
        {"a sound that is none", "tick.wav", "RIFF....WAVE nonsense"},
    };
    for (const auto& [what, name, bytes] : cases) {
        const zip_entry demo{"res_demo", zipped({{name, bytes}})};
        EXPECT_THAT(
            [&] {
                install_package(zipped({version_package("1.0.1"), demo}), data.m_path, installed.terms());
            },
            testing::ThrowsMessage<format_error>(testing::StartsWith("res_demo: " + name)))
            << what;
        EXPECT_THAT(list_files(data.m_path), testing::IsEmpty());
    }

    // Nor is a package that gives a name twice, outside or inside.
    const std::string inner = with_name_repeated({{"a.xml", "<a/>"}, {"b.xml", "<b/>"}}, "a.xml", "b.xml");
    const std::string twice[] = {
        with_name_repeated({version_package("1.0.1"), {"res_versiom", version_package("1.0.1").m_bytes}}, "res_version",
                           "res_versiom"),
        zipped({version_package("1.0.1"), {"res_demo", inner}}),
        zipped({version_package("1.0.1"), {"res_demo", zipped({{"a.xml", "<a/>"}, {"a.csv", "a"}})}}),
    };
    for (const std::string& update : twice) {
        EXPECT_THAT([&] { install_package(update, data.m_path, installed.terms()); },
                    testing::ThrowsMessage<format_error>(testing::HasSubstr("is given more than once")));
        EXPECT_THAT(list_files(data.m_path), testing::IsEmpty());
    }

    // An icon as large as a title picture may be is more than any icon needs.
    const zip_entry icons{"res_icon", zipped({{"ui_close.png", lying::png_of_black(1024, 1024)}})};
    EXPECT_THAT(
        [&] {
            install_package(zipped({version_package("1.0.1"), icons}), data.m_path, installed.terms());
        },
        testing::ThrowsMessage<format_error>(testing::HasSubstr("res_icon: ui_close.png: the picture is too large")));
    EXPECT_THAT(list_files(data.m_path), testing::IsEmpty());

    const zip_entry good{"res_demo", zipped({{"logo.png", texture(4, 4).to_png()}, {"hero.glb", hero}})};
    install_package(zipped({version_package("1.0.1"), good}), data.m_path, installed.terms());
    EXPECT_THAT(list_files(data.m_path), ElementsAre("res_demo", "res_version"));
}

}  // namespace
}  // namespace dw
