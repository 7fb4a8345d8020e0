/*
 * Keeps a moment as one count of milliseconds since year 1 and derives the calendar fields from it
 * through std::chrono. Input in parts or as text passes `exists` before it becomes a count, and
 * arithmetic is clamped, so the count stays between 0 and k_last_moment. The divisions and
 * remainders below rely on it never being negative.
 */
#include "platform/formats/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/formats/text.h"

namespace dw {
namespace {

constexpr std::int64_t k_day = 86'400'000;
constexpr std::int64_t k_days_before_1970 = 719'162;
constexpr std::int64_t k_unix_epoch = k_days_before_1970 * k_day;
// Years 1 to 9999 have 3'652'059 days; one millisecond less than that is the end of the last day.
constexpr std::int64_t k_last_moment = 3'652'059 * k_day - 1;

std::chrono::year_month_day calendar_date(int year, int month, int day) {
    return std::chrono::year(year) / month / day;
}

// The plain ranges are tested first because the chrono types hold small numbers and could not
// keep, say, month 300. ok() then rejects dates such as 29 February 2023.
bool exists(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int first, int last) { return value >= first && value <= last; };
    return within(year, 1, 9999) && within(month, 1, 12) && within(day, 1, 31) &&
           calendar_date(year, month, day).ok() && within(hour, 0, 23) && within(minute, 0, 59) &&
           within(second, 0, 59);
}

/// Exactly three numbers between separators.
std::optional<std::array<int, 3>> three_numbers(std::string_view text, char separator) {
    const auto pieces = split(text, separator);
    if (pieces.size() != 3) return std::nullopt;
    const auto first = parse_int(pieces[0]), second = parse_int(pieces[1]), third = parse_int(pieces[2]);
    if (!first || !second || !third) return std::nullopt;
    return std::array{*first, *second, *third};
}

}  // namespace

time_span time_span::from_seconds(double count) {
    constexpr auto k_longest = static_cast<double>(k_last_moment);
    // llround is undefined for NaN and for results that do not fit, so both are dealt with before
    // it. The bound is the whole calendar, which still lets a span reach from one end to the
    // other.
    return time_span(std::isnan(count) ? 0 : std::llround(std::clamp(count * 1000, -k_longest, k_longest)));
}

date_time::date_time(int year, int month, int day, int hour, int minute, int second) {
    if (!exists(year, month, day, hour, minute, second)) {
        throw format_error(fmt::format("{}-{}-{} {}:{}:{} is not a date", year, month, day, hour, minute, second));
    }
    // The days are negative before 1970, down to -719'162 for the first day of year 1, which
    // brings the sum to 0.
    const std::int64_t days = std::chrono::sys_days(calendar_date(year, month, day)).time_since_epoch().count();
    m_milliseconds = k_unix_epoch + days * k_day + std::int64_t((hour * 60 + minute) * 60 + second) * 1000;
}

date_time date_time::from_unix_seconds(std::int64_t seconds) {
    // Going through from_seconds clamps a huge count, where multiplying it by 1000 could overflow.
    return from_unix_milliseconds(time_span::from_seconds(static_cast<double>(seconds)).total_milliseconds());
}

date_time date_time::from_unix_milliseconds(std::int64_t milliseconds) {
    return date_time(1970, 1, 1) + time_span::from_milliseconds(milliseconds);
}

std::optional<date_time> date_time::from_date_number(int number) {
    // 20240307 splits into 2024, 3 and 7.
    const int year = number / 10000, month = number / 100 % 100, day = number % 100;
    if (!exists(year, month, day, 0, 0, 0)) return std::nullopt;
    return date_time(year, month, day);
}

std::optional<date_time> date_time::parse(std::string_view text) {
    const auto words = split_words(text);
    if (words.empty() || words.size() > 3) return std::nullopt;

    auto date = three_numbers(words[0], '-');
    // With slashes the month comes first and the year last, so the three are put in order.
    if (const auto english = three_numbers(words[0], '/')) date = {(*english)[2], (*english)[0], (*english)[1]};
    const auto time = words.size() > 1 ? three_numbers(words[1], ':') : std::array{0, 0, 0};
    if (!date || !time) return std::nullopt;

    const auto [year, month, day] = *date;
    auto [hour, minute, second] = *time;
    if (words.size() == 3) {
        const std::string half = to_lower(words[2]);
        if ((half != "am" && half != "pm") || hour < 0 || hour > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
        hour = hour % 12 + (half == "pm" ? 12 : 0);
    }
    // Testing here makes bad text an empty result; the constructor would throw.
    if (!exists(year, month, day, hour, minute, second)) return std::nullopt;
    return date_time(year, month, day, hour, minute, second);
}

std::string date_time::to_string() const {
    // Hour 0 shows as 12, and 13 as 1: (13 + 11) % 12 + 1.
    return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", month(), day(), year(), (hour() + 11) % 12 + 1, minute(),
                       second(), hour() < 12 ? "AM" : "PM");
}

std::string date_time::format(std::string_view pattern) const {
    const std::pair<std::string_view, int> fields[] = {{"yyyy", year()}, {"MM", month()},  {"dd", day()},
                                                       {"HH", hour()},   {"mm", minute()}, {"ss", second()}};
    std::string text(pattern);
    // The length of a field's name is also the width it is padded to, so March gives "03" for MM.
    // The values are digits and cannot be taken for a later field.
    for (const auto& [name, value] : fields) text = replace_all(text, name, fmt::format("{:0{}}", value, name.size()));
    return text;
}

// Year 1 began on a Monday.
int date_time::day_of_week() const { return static_cast<int>((m_milliseconds / k_day + 1) % 7); }

int date_time::date_number() const {
    using namespace std::chrono;
    const year_month_day date{sys_days(days(m_milliseconds / k_day - k_days_before_1970))};
    return static_cast<int>(date.year()) * 10000 +
           static_cast<int>(static_cast<unsigned>(date.month()) * 100 + static_cast<unsigned>(date.day()));
}

time_span date_time::time_of_day() const { return time_span::from_milliseconds(m_milliseconds % k_day); }
// Both counts are divided before subtracting, which rounds down on either side of 1970: half a
// second before it is -1, where dividing the difference would give 0.
std::int64_t date_time::unix_seconds() const { return m_milliseconds / 1000 - k_unix_epoch / 1000; }
std::int64_t date_time::unix_milliseconds() const { return m_milliseconds - k_unix_epoch; }

date_time date_time::operator+(time_span span) const {
    date_time later = *this;
    // The span is cut to the room left on either side before it is added, so the sum can neither
    // overflow nor leave the calendar.
    later.m_milliseconds += std::clamp(span.total_milliseconds(), -m_milliseconds, k_last_moment - m_milliseconds);
    return later;
}

// Below an hour the hours are left out: 125 gives "02:05" and 3725 gives "1:02:05". A negative
// count reads as zero.
std::string countdown_text(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    if (seconds < 3600) return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
    return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string hours_minutes_seconds(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace dw
