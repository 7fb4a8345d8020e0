/*
 * Reads the line-based recipes of sounds and voices. `recipe_line` sorts a line into words and
 * settings; callers take out the settings they know, and `finish` then rejects what remains.
 * `voice_book` starts from the plain waves and adds the shared voices, each built on a named one
 * with its own changes. Errors go through `recipe_line::fail`, which adds the file and line.
 */
#include "recipe.h"

#include <fmt/format.h>

#include <cmath>

#include "../step.h"
#include "platform/formats/text.h"

namespace dw::synth {
namespace {

// Links a setting's name to the field of `voice` it writes and to its limits, both inclusive.
struct voice_setting {
    const char* m_name;
    float voice::*m_field;
    float m_least, m_most;
};

// `attack`, `release` and `focus` are divisors in the synthesiser, so their least values stay
// above 0. `pan` stays within -1 to 1 because the square roots of 1 - pan and 1 + pan are taken.
constexpr voice_setting k_voice_settings[] = {
    {"vol", &voice::m_volume, 0, 10},          {"pan", &voice::m_pan, -1, 1},
    {"attack", &voice::m_attack, 0.0005f, 10}, {"fall", &voice::m_fall, 0, 20},
    {"release", &voice::m_release, 0.001f, 5}, {"ring", &voice::m_ring, 0, 10},
    {"pitch", &voice::m_pitch, 10, 14000},     {"bend", &voice::m_bend, 0.01f, 100},
    {"fm", &voice::m_fm_ratio, 0, 30},         {"depth", &voice::m_fm_depth, 0, 30},
    {"bright", &voice::m_brightness, 0, 50},   {"focus", &voice::m_focus, 0.3f, 60},
    {"detune", &voice::m_detune, -2400, 2400}, {"vibrato", &voice::m_vibrato, 0, 24},
    {"tremolo", &voice::m_tremolo, 0, 1},      {"rate", &voice::m_wobble_rate, 0, 200},
};

constexpr std::pair<const char*, e_wave> k_waves[] = {{"sine", e_wave::sine},   {"triangle", e_wave::triangle},
                                                      {"saw", e_wave::saw},     {"square", e_wave::square},
                                                      {"noise", e_wave::noise}, {"rumble", e_wave::rumble}};

}  // namespace

recipe_line::recipe_line(std::string where, std::string_view text)
    : m_where(std::move(where)), m_indented(text.starts_with(' ')) {
    for (const std::string& word : split_words(text)) {
        // Tested at the start of a word only, so the note `c#4` survives.
        if (word.starts_with('#')) break;
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) {
            m_words.push_back(word);
        } else {
            // A repeated setting overwrites the earlier one.
            m_settings[word.substr(0, equals)] = word.substr(equals + 1);
        }
    }
}

const std::string& recipe_line::word(std::size_t index) const {
    if (index >= m_words.size()) fail("the line is too short");
    return m_words[index];
}

float recipe_line::number(const std::string& text, float least, float most) const {
    const auto value = parse_float(text);
    if (!value || *value < least || *value > most)
        fail(fmt::format("\"{}\" is not a number from {} to {}", text, least, most));
    return *value;
}

float recipe_line::pitch(const std::string& text) const {
    std::string_view rest = text;
    // Tries a note first; text that starts with no note letter is read as hertz. For `bb3` the
    // name gives 10 semitones and leaves `3`, which comes to about 233.1 Hz.
    const auto semitones = take_note_name(rest);
    if (!semitones) return number(text, 10, 14000);
    const auto octave = parse_int(rest);
    if (!octave || *octave < 0 || *octave > 8) fail(fmt::format("\"{}\" is not a note such as c#4", text));
    return pitch_of(*octave, *semitones);
}

// Removes the entry, so a second take of the same name finds nothing.
std::optional<std::string> recipe_line::take(const std::string& name) {
    auto entry = m_settings.extract(name);
    return entry ? std::optional(std::move(entry.mapped())) : std::nullopt;
}

float recipe_line::take_number(const std::string& name, float fallback, float least, float most) {
    const auto text = take(name);
    // The fallback is not checked against the limits, so a caller can pass one outside them to
    // mean "not given".
    return text ? number(*text, least, most) : fallback;
}

// The base voice's own values are the fallbacks, so a line changes just what it names.
voice recipe_line::take_voice(voice base) {
    for (const auto& [name, field, least, most] : k_voice_settings)
        base.*field = take_number(name, base.*field, least, most);
    return base;
}

// Call it after the last take; a setting not yet taken counts as unknown.
void recipe_line::finish() const {
    if (!m_settings.empty()) fail(fmt::format("unknown setting \"{}\"", m_settings.begin()->first));
}

void recipe_line::fail(std::string_view message) const { throw format_error(fmt::format("{}: {}", m_where, message)); }

std::vector<recipe_line> read_recipe(bake_job& job, const std::string& name) {
    std::vector<recipe_line> lines;
    int number = 0;
    for (const std::string& text : split(job.read(name), '\n')) {
        // The number goes up for skipped lines too, so messages point at the true line of the
        // file.
        recipe_line line(fmt::format("{}:{}", name, ++number), text);
        if (!line.words().empty()) lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<int> take_note_name(std::string_view& text) {
    // A letter's position is its semitone, with spaces for the black keys: c is 0, e is 4, f is 5,
    // b is 11.
    constexpr std::string_view k_keyboard = "c d ef g a b";
    const std::size_t key = text.empty() ? std::string_view::npos : k_keyboard.find(to_lower(text).front());
    if (key == std::string_view::npos) return std::nullopt;
    text.remove_prefix(1);
    // The key letter is already gone, so in `bb` the second b is the flat. The result can leave 0
    // to 11: `cb` gives -1.
    const int accidental = text.starts_with('#') - text.starts_with('b');
    if (accidental != 0) text.remove_prefix(1);
    return static_cast<int>(key) + accidental;
}

float pitch_of(int octave, int semitones) {
    // A is 9 semitones above C, so octave 4 with 9 gives 440 Hz, and with 0 about 261.6 Hz.
    return 440 * std::exp2(static_cast<float>((octave - 4) * 12 + semitones - 9) / 12);
}

voice_book::voice_book(bake_job& job) {
    // The waves come first because voices are built on names already in the book. For the same
    // reason a shared voice can build only on lines above it.
    for (const auto& [name, wave] : k_waves) m_voices[name].m_wave = wave;
    for (recipe_line& line : read_recipe(job, "sound/shared.voices")) {
        m_voices[line.word(0)] = take(line, line.word(1));
        line.finish();
    }
}

voice voice_book::take(recipe_line& line, const std::string& name) const {
    const auto found = m_voices.find(name);
    if (found == m_voices.end()) line.fail(fmt::format("there is no voice \"{}\"", name));
    // Works on a copy, so the line's settings don't alter the stored voice.
    return line.take_voice(found->second);
}

}  // namespace dw::synth
