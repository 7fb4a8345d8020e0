/*
 * Checks, on real files in temporary folders, how assets are looked up by name without extension.
 * A lookup goes to the zip packages of the folder given to use_packages, then to those under
 * packages, then to loose files, and moves on for each asset that a source lacks or cannot give.
 * Typed loads go through the small note type, whose shared pointers show when a loaded object is
 * reused.
 */
#include "platform/assets/assets.h"

#include <gmock/gmock.h>

#include "platform/assets/package.h"
#include "platform/formats/files.h"
#include "platform/formats/zip.h"
#include "support/temp_folder.h"

namespace dw {
namespace {

struct note {
    static std::shared_ptr<note> load(const asset_file& file) { return std::make_shared<note>(file.m_bytes); }
    std::string m_text;
};

TEST(assets, prefers_downloads_to_installed_packages_to_loose_files) {
    const temp_folder folder;
    for (const char* name : {"a/b/one.txt", "a/b/two.txt", "c/three.txt"}) write_file(folder / "loose" / name, "loose");
    // The package's name stands for the folder of its entries: one.txt in res_a_b is read as
    // a/b/one.
    write_zip(folder / "packages/res_a_b", {{"one.txt", "installed"}});
    write_zip(folder / "packages/res_c", {{"three.txt", "installed"}});
    write_zip(folder / "data/res_c", {{"three.txt", "downloaded"}});

    assets content(folder.m_path);
    // The packages already lie on disk here, but they count only after use_packages.
    EXPECT_EQ(content.read("a/b/one")->m_bytes, "loose");
    content.use_packages(folder / "data");
    EXPECT_EQ(content.read("a\\b\\one")->m_bytes, "installed");
    EXPECT_EQ(content.read("a/b/two")->m_bytes, "loose");
    EXPECT_EQ(content.read("c/three")->m_bytes, "downloaded");
    // The asset one is in a package and among the loose files, yet is listed once.
    EXPECT_THAT(content.list("a/"), testing::ElementsAre("a/b/one", "a/b/two"));
}

TEST(assets, names_a_damaged_package_and_refuses_paths_that_leave) {
    const temp_folder folder;
    write_zip(folder / "packages/res", {{"one.txt", "installed"}});
    write_file(folder / "data/res", "rubbish");
    assets content(folder.m_path);
    content.use_packages(folder / "data");

    error_capture errors;
    EXPECT_EQ(content.read("one").value_or(asset_file{}).m_bytes, "installed");
    EXPECT_THAT(errors.take(), testing::ElementsAre(testing::HasSubstr("data/res")));
    EXPECT_FALSE(content.read("../one"));
    EXPECT_FALSE(content.exists("/one"));
    // The earlier take emptied the capture, so these two are the refused paths alone.
    EXPECT_EQ(errors.take().size(), 2u);
}

TEST(package, refuses_two_assets_of_one_name) {
    const temp_folder folder;
    write_zip(folder / "res", {{"logo.png", "a"}, {"logo.xml", "b"}});
    EXPECT_THAT([&] { package{folder / "res"}; },
                testing::ThrowsMessage<format_error>(testing::HasSubstr("the asset \"logo\" is given more than once")));
}

TEST(assets, shares_what_is_loaded_until_nobody_holds_it) {
    const temp_folder folder;
    write_file(folder / "loose/one.txt", "first");
    assets content(folder.m_path);
    auto held = content.load<note>("one");
    write_file(folder / "loose/one.txt", "second");

    // The held pointer keeps the first note in use, so the changed file is not read until that
    // pointer is dropped.
    content.release_unused();
    EXPECT_EQ(content.load<note>("one"), held);
    held = nullptr;
    content.release_unused();
    EXPECT_EQ(content.load<note>("one")->m_text, "second");
    EXPECT_EQ(content.load<note>("none"), nullptr);
}

}  // namespace
}  // namespace dw
