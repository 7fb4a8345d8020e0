#pragma once

#include "platform/base/math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dw {

struct asset_file;
namespace gl {
class device;
struct texture_copy;
}  // namespace gl

using rgba8 = std::array<uint8_t, 4>;
rgba8 to_rgba8(vec4 tint);

enum class texture_filter { point, linear, mipmapped };

/// A picture: loaded from a PNG asset, written pixel by pixel, or drawn into by a camera.
///
/// Row 0, and v = 0, is the bottom. It needs no GL context: the device takes a copy, with premultiplied alpha, when it
/// is first drawn and again after each apply(). A picture from a file that nobody writes into keeps only its file once
/// the device has its copy, and decodes it again when its pixels are asked for.
class texture {
public:
    /// Transparent black.
    texture(int width, int height, texture_filter filter = texture_filter::linear);

    /// For `assets::load<texture>`. Throws a fault that names the file when it is not a picture.
    static std::shared_ptr<texture> load(const asset_file& file);

    int width() const { return m_width; }
    int height() const { return m_height; }
    vec2 size() const { return {m_width, m_height}; }

    /// A pixel outside the picture is ignored when written and transparent when read.
    void set_pixel(int x, int y, color tint);
    color pixel(int x, int y) const;
    /// All pixels, row after row, with straight alpha.
    std::vector<rgba8>& pixels();
    const std::vector<rgba8>& pixels() const;
    /// Makes what was written visible.
    void apply() { ++m_revision; }

    std::string to_png() const;

    texture_filter m_filter;
    bool m_repeat = false;

private:
    friend class gl::device;

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    /// Makes sure that the pixels are there.
    void decode() const;
    /// Called by the device once it has a copy.
    void uploaded() const;

    int m_width, m_height;
    mutable std::vector<rgba8> m_pixels;
    /// The PNG file that the pixels came from, while they are still what it holds.
    std::string m_file;
    unsigned m_revision = 1;
    mutable std::shared_ptr<gl::texture_copy> m_copy;
};

}  // namespace dw
