/*
 * Checks which jobs a bake runs again and how it reports faults, using small steps made for the
 * purpose. The steps register themselves as constants when the program starts, before a test runs.
 * Each test writes sources into a temporary content folder, bakes them into an output folder
 * beside it and looks at the job count, the errors or the files. Baking again in the same test
 * meets the earlier output, which is what shows whether unchanged work is left alone.
 */
#include "bake/baker.h"

#include <gmock/gmock.h>

#include "bake/step.h"
#include "platform/assets/package.h"
#include "platform/formats/files.h"
#include "platform/formats/format_error.h"
#include "support/temp_folder.h"

namespace dw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// A ".quote" names another file, and is baked into that file's text.
const bake_step_registration k_quote({.m_extension = "quote", .m_run = [](bake_job& job) {
                                          if (job.text().empty()) job.fail(1, "nothing to quote");
                                          // Reading through the job is what ties this output to
                                          // the named file, so a change there runs this job again.
                                          job.write(job.asset_path() + ".txt", job.read(job.text()));
                                      }});

/// A ".part" is broken when it says so; a ".whole" is made of the files that it names, and is broken by a broken one.
void need_whole(const std::string& name, const std::string& text) {
    // The message names the file at fault and not the job that met it, so each job that reads the
    // file throws the same text.
    if (text == "broken") throw format_error(name + ":1: the part is broken");
}
const bake_step_registration k_part({.m_extension = "part", .m_run = [](bake_job& job) {
                                         need_whole(job.source(), job.text());
                                         job.write(job.asset_path() + ".txt", job.text());
                                     }});
const bake_step_registration k_whole({.m_extension = "whole", .m_run = [](bake_job& job) {
                                          // No file is named here, so the report puts the job's
                                          // own source in front.
                                          if (job.text().empty()) throw format_error("nothing to make");
                                          const std::string name = job.text();
                                          need_whole(name, job.read(name));
                                          job.write(job.asset_path() + ".txt", job.text());
                                      }});

// GoogleTest builds a new fixture for each test, so none sees the sources or output of another.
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
    // The changed file's own job and the quote that reads it; `b/other.txt` is left alone.
    EXPECT_EQ(bake().m_jobs_run, 2);
    // value_or turns a missing asset into empty bytes, so the comparison fails instead of the
    // access.
    EXPECT_EQ(package(m_folder / "out/packages/res_a").read("said").value_or(asset_file{}).m_bytes, "second");

    // With its only source gone, the output of the quote and the whole package `res_a` have to
    // disappear too.
    std::filesystem::remove(m_folder / "content/a/said.quote");
    bake();
    EXPECT_THAT(list_files(m_folder / "out/loose"), ElementsAre("b/other.txt", "b/words.txt"));
    EXPECT_THAT(list_files(m_folder / "out/packages"), ElementsAre("main", "res_b"));
}

TEST_F(baker_test, errors_say_where_and_come_back_until_mended) {
    source("empty.quote", "");
    // Without their extensions both files are the asset `twin`, which gives one error for the
    // pair.
    source("twin.png", "1");
    source("twin.txt", "2");
    source("sound/shared.voices", "");
    source("sound/bad.sounds", "sound/beep\n  sine 440 0.1\n  kazoo 440 0.1\n");
    write_file(m_folder / "secret.txt", "hidden");
    source("leak.quote", "../secret.txt");
    // Nothing changes between the runs, so the second shows that a failed job is not taken as
    // done. ElementsAre also fixes the order and the count: the empty `.voices` file adds no
    // error.
    for (int run = 0; run < 2; ++run) {
        EXPECT_THAT(bake().m_errors, ElementsAre(StartsWith("empty.quote:1:"), HasSubstr("lies outside the content"),
                                                 StartsWith("sound/bad.sounds:3:"), HasSubstr("twin.png")));
    }
}

// A misspelt bone of a model was told once by the model and once more by each file of pictures that uses it.
TEST_F(baker_test, a_fault_of_a_file_that_several_jobs_read_is_told_once) {
    // Three jobs meet this fault, the part's own and two wholes, and one line comes out. The text
    // file's own job does not look for "broken", so there only the two wholes fail, and the line
    // carries the name of the first, `c_note`.
    source("part/gear.part", "broken");
    source("part/note.txt", "broken");
    for (const char* name : {"a", "b"}) source(fmt::format("whole/{}_gear.whole", name), "part/gear.part");
    for (const char* name : {"c", "d"}) source(fmt::format("whole/{}_note.whole", name), "part/note.txt");
    // What names no source is no shared fault, and each job tells its own.
    for (const char* name : {"e", "f"}) source(fmt::format("whole/{}_empty.whole", name), "");
    EXPECT_THAT(
        bake().m_errors,
        ElementsAre("part/gear.part:1: the part is broken", "whole/c_note.whole: part/note.txt:1: the part is broken",
                    "whole/e_empty.whole: nothing to make", "whole/f_empty.whole: nothing to make"));
}

TEST_F(baker_test, a_drawn_map_names_the_line_of_a_number_it_cannot_use) {
    const std::string head = "<part rock=\"1\" wall=\"2\">\n<grid>A.</grid>\n";
    source("map/shift.map", head + "<object name=\"lamp\" at=\"A\" shift=\"one\"/></part>");
    source("map/wave.map", head + "<time_ecents><wave from=\"A\" units=\"7*-1\"/></time_ecents></part>");
    EXPECT_THAT(bake().m_errors, ElementsAre(StartsWith("map/shift.map:3:"), StartsWith("map/wave.map:3:")));
}

}  // namespace
}  // namespace dw
