#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "synth.h"

namespace dw {
class bake_job;
}

namespace dw::synth {

/// One line of a recipe: plain words and name=value settings. A '#' that begins a word begins a comment.
class recipe_line {
public:
    recipe_line(std::string where, std::string_view text);

    bool is_indented() const { return m_indented; }
    const std::vector<std::string>& words() const { return m_words; }
    const std::string& word(std::size_t index) const;
    float number(const std::string& text, float least, float most) const;
    /// A pitch written in hertz or as a note: 440, a4, c#5, bb3.
    float pitch(const std::string& text) const;

    /// Takes a setting out of the line.
    std::optional<std::string> take(const std::string& name);
    float take_number(const std::string& name, float fallback, float least, float most);
    /// Takes all the settings that shape a voice.
    voice take_voice(voice base);
    /// Fails when a setting is left that nobody took.
    void finish() const;

    [[noreturn]] void fail(std::string_view message) const;

private:
    std::string m_where;
    bool m_indented;
    std::vector<std::string> m_words;
    std::map<std::string, std::string> m_settings;
};

/// The lines of a content file that say anything.
std::vector<recipe_line> read_recipe(bake_job& job, const std::string& name);

/// Takes a note name such as "c#" or "bb" off the front of the text and gives its semitones above C.
std::optional<int> take_note_name(std::string_view& text);
float pitch_of(int octave, int semitones);

/// The named voices that sounds and tunes share.
class voice_book {
public:
    explicit voice_book(bake_job& job);

    /// The voice of that name with the line's own settings applied.
    voice take(recipe_line& line, const std::string& name) const;

private:
    std::map<std::string, voice> m_voices;
};

}  // namespace dw::synth
