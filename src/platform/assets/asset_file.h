#pragma once

#include <string>

namespace dw {

/// The contents of one asset.
struct asset_file {
    std::string m_path;       ///< as it was asked for: "ui/bag"
    std::string m_extension;  ///< without the dot: "xml"
    std::string m_bytes;

    /// "ui/bag.xml", for error messages.
    std::string name() const { return m_extension.empty() ? m_path : m_path + "." + m_extension; }
};

}  // namespace dw
