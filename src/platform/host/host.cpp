/*
 * Converts a payment's outcome to its two-word text and back.
 */
#include "platform/host/host.h"

#include <fmt/format.h>

#include "platform/formats/text.h"

namespace dw {

std::optional<payment_report> payment_report::parse(std::string_view text) {
    const auto words = split_words(text);
    const auto order = words.size() == 2 ? parse_long(words[1]) : std::nullopt;
    if (!order) return std::nullopt;
    // "paid 1234" gives order 1234 as paid; any other first word counts as not paid.
    return payment_report{*order, words[0] == "paid"};
}

std::string payment_report::to_string() const { return fmt::format("{} {}", m_paid ? "paid" : "cancelled", m_order); }

}  // namespace dw
