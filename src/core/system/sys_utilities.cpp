// Small routines that several parts of the game share.

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/formats/encoding.h"
#include "platform/input/input.h"

namespace dw {
namespace {

/// Packed saves come from the account server and from backups. A full bag and warehouse write some 40 KB, so this
/// leaves room to spare while a small hostile text cannot unpack to what the reader could not hold.
constexpr std::size_t k_largest_save_text = 8u << 20;

}  // namespace

std::string sys::CompressGZip(std::string_view text) { return base64_encode(gzip_compress(text)); }

std::string sys::DeCmpressGZip(std::string_view text) {
    return text.empty() ? "" : gzip_decompress(base64_decode(text), k_largest_save_text);
}

std::string sys::md5(std::string_view text) { return md5_hex(text); }

vec3 sys::Parse(std::string_view text) {
    const std::vector<std::string> parts = split(replace_all(replace_all(text, "(", " "), ")", " "), ',');
    if (parts.size() < 3) fail("\"{}\" is not three numbers", text);
    return {to_float(parts[0]), to_float(parts[1]), to_float(parts[2])};
}

bool sys::get_mouse_button(int) const {
    return use<input>().touches().size() == 1 || use<input>().held(e_key::mouse_left);
}

vec3 sys::get_mouse_position() const { return {use<input>().pointer_position(), 0}; }

std::string sys::m_lang_path() const {
    switch (config().m_language) {
        case e_language::Simplified: return "cn";
        case e_language::Tranditional: return "ft";
        default: return "en";
    }
}

std::string sys::get_time_text(int seconds) { return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60); }

void sys::remove_child(ref<node> parent) {
    if (parent) parent->destroy_children();
}

void sys::shake_cam(float strength) { bus().add_message({.m_type = "shake_cam", .m_floats = {strength}}); }

}  // namespace dw
