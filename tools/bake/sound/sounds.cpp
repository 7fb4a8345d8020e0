// Bakes ".sounds" files: many short effects, each a few layers of notes.

#include "../step.h"
#include "platform/formats/text.h"
#include "recipe.h"

namespace dw::synth {
namespace {

/// "voice pitch[>pitch]... seconds": the pitches follow each other `step` apart, `times` times over.
void play_layer(recipe_line& line, const voice_book& voices, recording& sound) {
    const voice voice = voices.take(line, line.word(0));
    // The length is the last word. The index is at least 2, so a line without a voice, a pitch and
    // a length fails as too short.
    const float length = line.number(line.word(std::max<std::size_t>(2, line.words().size() - 1)), 0.001f, 10);
    // By default each note starts as the one before reaches its written length; 0 starts them all
    // together as a chord.
    const float step = line.take_number("step", length, 0, 10);
    float start = line.take_number("at", 0, 0, 10);
    for (int times = static_cast<int>(line.take_number("times", 1, 1, 64)); times > 0; --times) {
        // `start` runs on through the repeats: two pitches with a step of 0.5, played twice, start
        // at 0, 0.5, 1 and 1.5.
        for (std::size_t index = 1; index + 1 < line.words().size(); ++index, start += step) {
            // A pitch without '>' is both front and back, so the note has no glide of its own.
            const auto ends = split(line.word(index), '>');
            sound.play(voice, {start, length, line.pitch(ends.front()), line.pitch(ends.back())});
        }
    }
    line.finish();
}

void bake_sounds(bake_job& job) {
    const voice_book voices(job);
    auto lines = read_recipe(job, job.source());
    for (auto line = lines.begin(); line != lines.end();) {
        recipe_line& head = *line++;
        // Also rejects a head with no layers, whether the file ends or another head follows.
        if (head.is_indented() || line == lines.end() || !line->is_indented()) {
            head.fail("a sound is its path followed by indented layers");
        }
        recording sound;
        for (; line != lines.end() && line->is_indented(); ++line) play_layer(*line, voices, sound);

        // Reverb comes first so that its tail is folded into a loop or trimmed with the rest. The
        // level is set last because each earlier step can change the peak.
        sound.add_reverb(head.take_number("reverb", 0, 0, 2));
        // 0 is below the least allowed value, so it can only mean that no loop was asked for.
        if (const float loop = head.take_number("loop", 0, 0.05f, 30); loop > 0) {
            sound.wrap_around(loop);
        } else {
            sound.trim_silence();
        }
        sound.normalise(head.take_number("level", 0.35f, 0, 0.9f));
        head.finish();
        job.write(head.word(0) + ".wav", sound.wav(1));
    }
}

const bake_step_registration k_sounds({.m_extension = "sounds", .m_run = bake_sounds});
// The book is built for its checks alone; nothing is written.
const bake_step_registration k_voices({.m_extension = "voices", .m_run = [](bake_job& job) { voice_book{job}; }});

}  // namespace
}  // namespace dw::synth
