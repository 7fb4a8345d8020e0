#pragma once

#include "platform/assets/assets.h"
#include "platform/scene/fields.h"

namespace dw::detail {

/// A `std::shared_ptr` to an asset is written as the asset's path, and loaded with the template.
template <class T>
requires requires(const asset_file& file) { T::load(file); }
struct field_traits<std::shared_ptr<T>> {
    static constexpr bool k_links = false;

    static void parse(std::string_view text, std::shared_ptr<T>& value, const field_source&) {
        value = text.empty() ? nullptr : use<assets>().load<std::remove_const_t<T>>(text);
        if (!value && !text.empty()) fail("there is no asset \"{}\"", text);
    }
    static void copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const copy_map&) { to = from; }
};

}  // namespace dw::detail
