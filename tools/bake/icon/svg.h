#pragma once

#include <string>
#include <string_view>

namespace dw {

/// Draws an SVG document at its own size and gives the PNG file. Throws when the document is malformed.
std::string svg_to_png(std::string_view svg);

}  // namespace dw
