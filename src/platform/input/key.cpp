/*
 * Looks names up in one word list, ignoring case, and turns a word's position into the `e_key` of
 * that value; `parse_field` fails on a name that is not listed.
 */
#include "platform/input/key.h"

#include "platform/base/fault.h"
#include "platform/formats/text.h"

namespace dw {

std::optional<e_key> key_named(std::string_view name) {
    // The order must match `e_key` word for word: "a" is word 1 and `e_key::a` is 1.
    static const std::vector<std::string> k_names = split_words(
        "none a b c d e f g h i j k l m n o p q r s t u v w x y z 1 2 3 4 5 6 7 8 9 0 enter escape backspace tab space "
        "f1 f2 f3 f4 f5 f6 f7 f8 f9 f10 f11 f12 right left down up shift control alt "
        "mouse_left mouse_right mouse_middle pad_0 pad_1 pad_2 pad_3 pad_back pad_guide pad_start");
    const auto found = std::ranges::find(k_names, to_lower(name));
    return found == k_names.end() ? std::nullopt : std::optional(e_key(found - k_names.begin()));
}

void parse_field(std::string_view text, e_key& value) {
    const auto key = key_named(text);
    if (!key) fail("there is no key \"{}\"", text);
    value = *key;
}

}  // namespace dw
