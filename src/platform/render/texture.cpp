#include "platform/render/texture.h"

#include "platform/assets/asset_file.h"
#include "platform/base/fault.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace dw {
namespace {

constexpr int k_max_side = 8192;

/// The rows of a PNG file, bottom first; empty when it is not a picture.
std::vector<rgba8> read_png(std::string_view file, int& width, int& height) {
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> rows(
        stbi_load_from_memory(bytes, int(file.size()), &width, &height, &channels, 4), stbi_image_free);
    if (!rows) return {};
    std::vector<rgba8> pixels(size_t(width) * height);
    const size_t row_bytes = size_t(width) * sizeof(rgba8);
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[size_t(height - 1 - y) * width], rows.get() + y * row_bytes, row_bytes);
    return pixels;
}

}  // namespace

rgba8 to_rgba8(vec4 tint) {
    const auto byte = [](float share) { return uint8_t(share > 0 ? std::min(share, 1.f) * 255 + 0.5f : 0); };
    return {byte(tint.x), byte(tint.y), byte(tint.z), byte(tint.w)};
}

texture::texture(int width, int height, texture_filter filter)
    : m_filter(filter),
      m_width(std::clamp(width, 1, k_max_side)),
      m_height(std::clamp(height, 1, k_max_side)),
      m_pixels(size_t(m_width) * m_height) {}

std::shared_ptr<texture> texture::load(const asset_file& file) {
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.m_bytes.data());
    const int length = int(file.m_bytes.size());
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(bytes, length, &width, &height, &channels) && std::max(width, height) > k_max_side)
        throw fault(file.name() + ": the picture is too large");
    std::vector<rgba8> pixels = read_png(file.m_bytes, width, height);
    if (pixels.empty()) throw fault(file.name() + ": not a picture that can be read");

    auto picture = std::make_shared<texture>(0, 0, texture_filter::mipmapped);
    picture->m_width = width;
    picture->m_height = height;
    picture->m_pixels = std::move(pixels);
    picture->m_file = file.m_bytes;
    return picture;
}

std::vector<rgba8>& texture::pixels() {
    decode();
    m_file.clear();  // whoever holds them may change them
    return m_pixels;
}

const std::vector<rgba8>& texture::pixels() const {
    decode();
    return m_pixels;
}

void texture::decode() const {
    if (!m_pixels.empty() || m_file.empty()) return;
    int width = 0, height = 0;
    m_pixels = read_png(m_file, width, height);  // it was read once, so it reads again
}

void texture::uploaded() const {
    if (!m_file.empty()) std::vector<rgba8>().swap(m_pixels);
}

void texture::set_pixel(int x, int y, color tint) {
    if (contains(x, y)) pixels()[size_t(y) * m_width + x] = to_rgba8({tint.r, tint.g, tint.b, tint.a});
}

color texture::pixel(int x, int y) const {
    const rgba8 bytes = contains(x, y) ? pixels()[size_t(y) * m_width + x] : rgba8{};
    return {bytes[0] / 255.f, bytes[1] / 255.f, bytes[2] / 255.f, bytes[3] / 255.f};
}

std::string texture::to_png() const {
    std::string png;
    const auto append = [](void* out, void* bytes, int count) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size_t(count));
    };
    const rgba8* top_row = &pixels()[size_t(m_height - 1) * m_width];
    stbi_write_png_to_func(append, &png, m_width, m_height, 4, top_row, -m_width * int(sizeof(rgba8)));
    return png;
}

}  // namespace dw
