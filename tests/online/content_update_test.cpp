#include "online/login/content_update.h"

#include <gmock/gmock.h>

#include "platform/formats/files.h"
#include "platform/formats/xml.h"
#include "platform/formats/zip.h"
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

TEST(install_package, is_all_or_nothing) {
    const temp_folder folder;
    const auto data = folder / "data";
    write_file(data / "res_config", "old");
    const zip_entry good{"res_config", zipped({{"t_item.csv", "new"}})};

    const zip_entry spoilers[] = {{"../outside", "x"},  {"a/../../outside", "x"},  {(folder / "outside").string(), "x"},
                                  {"store.key", "x"},   {"./a/../store.db", "x"},  {"server/server.db", "x"},
                                  {"res_ui", "no zip"}, {"res_config/inside", "x"}};
    for (const zip_entry& spoiler : spoilers) {
        EXPECT_ANY_THROW(install_package(zipped({good, spoiler}), data)) << spoiler.m_name;
        EXPECT_THAT(list_files(folder.m_path), ElementsAre("data/res_config"));
        EXPECT_EQ(read_file(data / "res_config"), "old");
    }
    EXPECT_ANY_THROW(install_package("no zip", data));

    install_package(zipped({good, {"extra/read_me", "x"}}), data);
    EXPECT_THAT(list_files(data), ElementsAre("extra/read_me", "res_config"));
    EXPECT_EQ(read_file(data / "res_config"), good.m_bytes);
}

}  // namespace
}  // namespace dw
