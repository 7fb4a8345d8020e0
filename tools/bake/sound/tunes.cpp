// Bakes ".tune" files: a run of chords, and tracks that play notes or follow those chords.

#include <fmt/format.h>

#include <cstdlib>
#include <utility>

#include "../step.h"
#include "platform/formats/text.h"
#include "recipe.h"

namespace dw::synth {
namespace {

/// Semitones above C, lowest first.
using chord = std::vector<int>;

// The text after the root picks the kind, so "C" leaves an empty suffix and gets the plain 0, 4,
// 7. An unknown root or suffix fails on the recipe line that names the chord.
chord read_chord(const recipe_line& line, const std::string& name) {
    static const std::map<std::string_view, chord> k_kinds = {
        {"", {0, 4, 7}},      {"m", {0, 3, 7}},      {"dim", {0, 3, 6}},     {"sus", {0, 5, 7}},
        {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}}, {"maj7", {0, 4, 7, 11}}};
    std::string_view rest = name;
    const auto root = take_note_name(rest);
    const auto kind = k_kinds.find(rest);
    if (!root || kind == k_kinds.end()) line.fail(fmt::format("\"{}\" is not a chord", name));
    // Roots from G up drop an octave, which keeps the changes close together.
    constexpr int k_g = 7;
    chord tones = kind->second;
    // A root of 7 shifts by -5, so "G" becomes -5, -1, 2, while "F" with root 5 becomes 5, 9, 12.
    // Tones may therefore be negative or reach past 11.
    for (int& tone : tones) tone += *root >= k_g ? *root - 12 : *root;
    return tones;
}

// Points at the recipe line it was read from, which must stay in place until the track is played,
// since pitches_of() asks that line to read note names.
struct step {
    const recipe_line* m_line;
    std::string m_text;
};

/// Every bar is divided evenly among the steps written in it.
using bar = std::vector<step>;

// Appends to `bars`, so the indented lines of a track form one sequence. One line may hold several
// bars.
void read_bars(const recipe_line& line, std::vector<bar>& bars) {
    for (const std::string& text : split_list(join(line.words(), " "))) {
        bar steps;
        for (std::string& word : split_words(text)) steps.push_back({&line, std::move(word)});
        if (steps.empty()) line.fail("a bar is empty; write '.' for a rest");
        bars.push_back(std::move(steps));
    }
}

// Chords must be added before the tracks that use them, because a track's range is checked against
// the chords known so far. finish() changes the recording itself, so it comes once, after the last
// track.
class tune {
public:
    explicit tune(recipe_line& head) {
        if (head.word(0) != "tune") head.fail("a tune begins with the line \"tune tempo=...\"");
        // At tempo 100 with 4 beats, a bar lasts 60 / 100 * 4 = 2.4 seconds.
        m_bar_seconds = 60 / head.take_number("tempo", 100, 20, 300) * head.take_number("beats", 4, 1, 12);
        m_reverb = head.take_number("reverb", 0.3f, 0, 2);
        m_level = head.take_number("level", 0.5f, 0, 0.9f);
        m_loops = head.take("loop") != "no";
        head.finish();
    }

    void add_chords(const recipe_line& line) {
        // Word 0 is "chords" itself. Each further word is the chord of one bar, so the number of
        // chords is also the tune's length in bars.
        for (std::size_t index = 1; index < line.words().size(); ++index)
            m_chords.push_back(read_chord(line, line.word(index)));
    }

    /// Plays the bars over and over from bar `from` to bar `to`.
    void play_track(recipe_line& head, const voice& voice, const std::vector<bar>& bars) {
        // Without bars, the remainder that picks a bar below would divide by zero.
        if (m_chords.empty() || bars.empty()) head.fail("a track needs chords above it and indented bars below it");
        const auto count = static_cast<float>(m_chords.size());
        // Bars are counted from 1 and `to` is included: from=3 to=6 gives first 2 and end 6, which
        // plays indexes 2 to 5.
        const auto first = static_cast<std::size_t>(head.take_number("from", 1, 1, count)) - 1;
        const auto end = static_cast<std::size_t>(head.take_number("to", count, 1, count));
        const auto octave = static_cast<int>(head.take_number("octave", 4, 1, 7));
        head.finish();

        // Notes that have begun but whose length is still open, since a following "-" may lengthen
        // them.
        std::vector<note> held;
        const auto release = [&] {
            // The exchange empties `held` while its notes are played, so none is played twice.
            for (const note& sounding : std::exchange(held, {})) m_recording.play(voice, sounding);
        };
        for (std::size_t index = first; index < end; ++index) {
            // Counted from the track's own first bar: with from=3 and two written bars, index 2
            // plays the first, 3 the second and 4 the first again.
            const bar& steps = bars[(index - first) % bars.size()];
            const float length = m_bar_seconds / static_cast<float>(steps.size());
            float start = m_bar_seconds * static_cast<float>(index);
            for (const step& written : steps) {
                // A "-" keeps the held notes and lengthens them by a step, even across a bar line,
                // where they keep the old chord's pitch. Anything else ends them first, so the
                // next loop finds nothing to lengthen. In a 2.4 second bar "1 - . 2", the first
                // note lasts 1.2 seconds.
                if (written.m_text != "-") release();
                for (note& sounding : held) sounding.m_length += length;
                for (const float pitch : pitches_of(written, m_chords[index], octave, voice)) {
                    held.push_back({start, length, pitch, pitch});
                }
                start += length;
            }
        }
        // The last notes have no later step to end them.
        release();
    }

    std::string finish() {
        // Echoes come before the wrap, so that their tail is carried round to the start of the
        // loop. Scaling comes last because both steps change the loudest sample.
        m_recording.add_reverb(m_reverb);
        if (m_loops) {
            m_recording.wrap_around(m_bar_seconds * static_cast<float>(m_chords.size()));
        } else {
            m_recording.trim_silence();
        }
        m_recording.normalise(m_level);
        return m_recording.wav(2);
    }

private:
    static std::vector<float> pitches_of(const step& written, const chord& tones, int octave, const voice& voice) {
        const std::string& text = written.m_text;
        // Both give no new notes; play_track() tells a rest from a hold by the text.
        if (text == "." || text == "-") return {};
        if (text == "x") return {voice.m_pitch};
        if (text == "*") {
            std::vector<float> pitches;
            for (const int tone : tones) pitches.push_back(pitch_of(octave, tone));
            return pitches;
        }
        if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') {
            // Digits count up the chord's tones and go on an octave higher: with three tones, "5"
            // gives 4 / 3 = 1 octave up and remainder 1, the second tone.
            const auto [octaves_up, tone] = std::div(text[0] - '1', static_cast<int>(tones.size()));
            return {pitch_of(octave + octaves_up, tones[tone])};
        }
        return {written.m_line->pitch(text)};
    }

    float m_bar_seconds, m_reverb, m_level;
    bool m_loops;
    std::vector<chord> m_chords;
    recording m_recording;
};

void bake_tune(bake_job& job) {
    const voice_book voices(job);
    auto lines = read_recipe(job, job.source());
    if (lines.size() < 3) job.fail(1, "a tune needs its first line, chords and a track");
    tune music(lines.front());
    for (auto line = lines.begin() + 1; line != lines.end();) {
        recipe_line& head = *line++;
        if (head.word(0) == "chords") {
            music.add_chords(head);
        } else if (head.word(0) == "track") {
            std::vector<bar> bars;
            // Takes the indented lines below the track and stops at the first other line, which
            // the outer loop then reads as the next head.
            for (; line != lines.end() && line->is_indented(); ++line) read_bars(*line, bars);
            music.play_track(head, voices.take(head, head.word(1)), bars);
        } else {
            head.fail("expected \"chords\" or \"track\"");
        }
    }
    job.write(job.asset_path() + ".wav", music.finish());
}

const bake_step_registration k_tunes({.m_extension = "tune", .m_run = bake_tune});

}  // namespace
}  // namespace dw::synth
