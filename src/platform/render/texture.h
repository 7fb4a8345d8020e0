#pragma once

#include "platform/assets/asset_file.h"
#include "platform/base/math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

namespace gl {
class device;
class picture_preparation;
struct texture_copy;
}  // namespace gl

using rgba8 = std::array<uint8_t, 4>;

/// The most pixels that a picture of a package ("res_icon") may decode to: a little over what the content's largest of
/// that kind needs, icons far less than the title's pictures.
std::int64_t most_pixels_of_picture_in(std::string_view package);
rgba8 to_rgba8(vec4 tint);

enum class texture_filter { point, linear, mipmapped };

/// A picture: loaded from a PNG asset, written pixel by pixel, or drawn into by a camera.
///
/// Row 0, and v = 0, is the bottom. It needs no GL context: the device takes a copy, with premultiplied alpha, when it
/// is first drawn and again after each apply(). A loaded picture keeps its file and decodes it when its pixels are
/// first asked for, so that one that is never shown (an icon scrolled out of sight) costs only its file. Once the
/// device has its copy, the pixels go again while the file still holds them, and are decoded anew if asked for.
class texture {
public:
    /// Transparent black.
    texture(int width, int height, texture_filter filter = texture_filter::linear);

    /// For `assets::load<texture>`. Throws a fault that names the file when it is not a picture, a PNG is damaged, or
    /// it would decode to more pixels than any picture of the game needs.
    static std::shared_ptr<texture> load(const asset_file& file);
    /// The same, with the bound of the package that will hold it (`most_pixels_of_picture_in`).
    static std::shared_ptr<texture> load(const asset_file& file, std::int64_t most_pixels);
    /// True while the pixels are still in the file.
    bool is_encoded() const { return bool(m_file); }
    /// The pixels of an encoded picture, decoded on any thread while no other changes the picture; nothing when it does
    /// not decode after all. Hand them back with `set_decoded`.
    std::optional<std::vector<rgba8>> decode_copy() const;
    void set_decoded(std::vector<rgba8> pixels) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    vec2 size() const { return {m_width, m_height}; }

    /// A pixel outside the picture is ignored when written and transparent when read.
    void set_pixel(int x, int y, color tint);
    color pixel(int x, int y) const;
    /// All pixels, row after row, with straight alpha.
    std::vector<rgba8>& pixels() {
        decode();
        m_origin.reset();  // whoever holds them may change them
        m_blank = false;
        return m_pixels;
    }
    const std::vector<rgba8>& pixels() const {
        decode();
        return m_pixels;
    }
    /// Makes what was written visible.
    void apply() { ++m_revision; }

    std::string to_png() const;

    texture_filter m_filter;
    bool m_repeat = false;

private:
    friend class gl::device;
    friend class gl::picture_preparation;

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    void decode() const {
        if (m_file) {
            decode_file();
        } else if (m_blank && m_pixels.empty()) {
            m_pixels.resize(size_t(m_width) * m_height);
        }
    }
    /// A file that cannot be decoded after all leaves the picture transparent, and logs an error.
    void decode_file() const;
    /// Called by the device once it holds the pixels.
    void uploaded() const;

    int m_width, m_height;
    mutable std::vector<rgba8> m_pixels;
    mutable std::shared_ptr<const asset_file> m_file;
    /// The file of a loaded picture, while its pixels are still what it holds.
    std::shared_ptr<const asset_file> m_origin;
    /// Transparent and never written, as a camera's target is: the device's copy is all it needs.
    bool m_blank = true;
    unsigned m_revision = 1;
    mutable std::shared_ptr<gl::texture_copy> m_copy;
};

}  // namespace dw
