#include "platform/render/texture.h"

#include "platform/assets/package.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"

#include <fmt/format.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace dw {
namespace {

constexpr int k_max_side = 8192;
/// The most pixels that a loaded picture may decode to: 8 MiB, a little over twice the largest in the content (the
/// title's logo, 1280 x 720). A picture is held whole while it is decoded and drawn, so this bounds what any one of
/// them costs.
constexpr std::int64_t k_most_pixels = 2048 * 1024;
/// The most that an icon or a portrait may decode to: 1 MiB, room for 512 x 512, where the largest of the content are
/// 384 x 384. The camp, the bag and the shops show dozens of them at once, so the bound of any picture would let an
/// update multiply what they cost.
constexpr std::int64_t k_most_icon_pixels = 512 * 512;
constexpr std::string_view k_png_signature = "\x89PNG\r\n\x1a\n";

uint32_t big_endian(std::string_view bytes) {
    uint32_t number = 0;
    for (const char byte : bytes.substr(0, 4)) number = number << 8 | uint8_t(byte);
    return number;
}

/// Whether every chunk is whole and matches its checksum, up to the closing one, so that a PNG that passes decodes.
bool is_whole_png(std::string_view bytes) {
    if (!bytes.starts_with(k_png_signature)) return false;
    constexpr size_t k_frame = 12;  // length, type and checksum
    for (size_t at = k_png_signature.size(); bytes.size() - at >= k_frame;) {
        const size_t length = big_endian(bytes.substr(at));
        if (length > bytes.size() - at - k_frame) return false;
        const std::string_view typed = bytes.substr(at + 4, 4 + length);
        const auto* start = reinterpret_cast<const Bytef*>(typed.data());
        if (crc32(crc32(0, nullptr, 0), start, uInt(typed.size())) != big_endian(bytes.substr(at + 8 + length)))
            return false;
        if (typed.starts_with("IEND")) return true;
        at += k_frame + length;
    }
    return false;
}

/// The pixels of a picture of the given size, bottom row first; nothing when the file does not decode to that.
std::optional<std::vector<rgba8>> read_pixels(const asset_file& file, ivec2 size) {
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.m_bytes.data());
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> rows(
        stbi_load_from_memory(bytes, int(file.m_bytes.size()), &width, &height, &channels, 4), stbi_image_free);
    if (!rows || ivec2(width, height) != size) return std::nullopt;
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
    : m_filter(filter), m_width(std::clamp(width, 1, k_max_side)), m_height(std::clamp(height, 1, k_max_side)) {}

std::int64_t most_pixels_of_picture_in(std::string_view package) {
    const bool icons = package == "res_icon" || package == "res_portrait" || package == "res_ui_icon" ||
                       package.starts_with("res_ui_icon_");
    return icons ? k_most_icon_pixels : k_most_pixels;
}

std::shared_ptr<texture> texture::load(const asset_file& file) {
    return load(file, most_pixels_of_picture_in(package_name_of(file.m_path)));
}

std::shared_ptr<texture> texture::load(const asset_file& file, std::int64_t most_pixels) {
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.m_bytes.data());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, int(file.m_bytes.size()), &width, &height, &channels))
        throw fault(file.name() + ": not a picture that can be read");
    if (std::max(width, height) > k_max_side || std::int64_t(width) * height > most_pixels)
        throw fault(
            fmt::format("{}: the picture is too large: {} x {} is more than the {} pixels that a picture may have",
                        file.name(), width, height, most_pixels));

    auto picture = std::make_shared<texture>(1, 1, texture_filter::mipmapped);
    picture->m_width = width;
    picture->m_height = height;
    picture->m_blank = false;
    if (is_whole_png(file.m_bytes)) {
        picture->m_file = picture->m_origin = std::make_shared<const asset_file>(file);
        return picture;
    }
    std::optional<std::vector<rgba8>> pixels = read_pixels(file, {width, height});
    if (!pixels) throw fault(file.name() + ": not a picture that can be read");
    picture->m_pixels = std::move(*pixels);
    return picture;
}

std::optional<std::vector<rgba8>> texture::decode_copy() const {
    return m_file ? read_pixels(*m_file, size()) : std::nullopt;
}

void texture::set_decoded(std::vector<rgba8> pixels) const {
    if (!m_file || pixels.size() != size_t(m_width) * m_height) return;
    m_pixels = std::move(pixels);
    m_file.reset();
}

void texture::decode_file() const {
    const std::shared_ptr<const asset_file> file = std::move(m_file);
    std::optional<std::vector<rgba8>> pixels = read_pixels(*file, size());
    if (!pixels) log_error("{}: not a picture that can be read", file->name());
    m_pixels = pixels ? std::move(*pixels) : std::vector<rgba8>(size_t(m_width) * m_height);
}

void texture::uploaded() const {
    if (m_blank) return std::vector<rgba8>().swap(m_pixels);
    if (!m_origin || m_file) return;
    std::vector<rgba8>().swap(m_pixels);
    m_file = m_origin;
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
