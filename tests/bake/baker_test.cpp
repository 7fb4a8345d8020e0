#include "bake/baker.h"

#include <gmock/gmock.h>

#include "bake/step.h"
#include "platform/assets/package.h"
#include "platform/formats/files.h"
#include "support/temp_folder.h"

namespace dw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// A ".quote" names another file, and is baked into that file's text.
const bake_step_registration k_quote({.m_extension = "quote", .m_run = [](bake_job& job) {
                                          if (job.text().empty()) job.fail(1, "nothing to quote");
                                          job.write(job.asset_path() + ".txt", job.read(job.text()));
                                      }});

struct baker_test : testing::Test {
    void source(const std::string& name, std::string_view text) { write_file(m_folder / "content" / name, text); }
    bake_report bake() { return bake_content(m_folder / "content", m_folder / "out"); }

    temp_folder m_folder;
};

TEST_F(baker_test, does_again_only_what_a_change_reaches) {
    source("a/said.quote", "b/words.txt");
    source("b/words.txt", "first");
    source("b/other.txt", "other");
    EXPECT_EQ(bake().m_jobs_run, 3);
    EXPECT_EQ(bake().m_jobs_run, 0);

    source("b/words.txt", "second");
    EXPECT_EQ(bake().m_jobs_run, 2);
    EXPECT_EQ(package(m_folder / "out/packages/res_a").read("said")->m_bytes, "second");

    std::filesystem::remove(m_folder / "content/a/said.quote");
    bake();
    EXPECT_THAT(list_files(m_folder / "out/loose"), ElementsAre("b/other.txt", "b/words.txt"));
    EXPECT_THAT(list_files(m_folder / "out/packages"), ElementsAre("main", "res_b"));
}

TEST_F(baker_test, errors_say_where_and_come_back_until_mended) {
    source("empty.quote", "");
    source("twin.png", "1");
    source("twin.txt", "2");
    source("sound/shared.voices", "");
    source("sound/bad.sounds", "sound/beep\n  sine 440 0.1\n  kazoo 440 0.1\n");
    write_file(m_folder / "secret.txt", "hidden");
    source("leak.quote", "../secret.txt");
    for (int run = 0; run < 2; ++run) {
        EXPECT_THAT(bake().m_errors, ElementsAre(StartsWith("empty.quote:1:"), HasSubstr("lies outside the content"),
                                                 StartsWith("sound/bad.sounds:3:"), HasSubstr("twin.png")));
    }
}

}  // namespace
}  // namespace dw
