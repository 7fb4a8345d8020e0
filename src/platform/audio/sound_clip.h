#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace dw {

struct asset_file;

/// A sound or a piece of music, ready for the mixer. Get one with `use<assets>().load<sound_clip>(path)`.
class sound_clip {
public:
    static constexpr int k_sample_rate = 32000;
    static constexpr int k_channels = 2;

    /// Reads a WAV file of any rate; throws a fault that names the file when it is none.
    static std::shared_ptr<sound_clip> load(const asset_file& file);

    /// In seconds.
    float length() const { return static_cast<float>(m_samples.size()) / (k_channels * k_sample_rate); }
    /// Left and right in turn.
    const std::vector<std::int16_t>& samples() const { return m_samples; }

private:
    std::vector<std::int16_t> m_samples;
};

}  // namespace dw
