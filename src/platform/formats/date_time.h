#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dw {

/// A signed length of time, to the millisecond.
class time_span {
public:
    constexpr time_span() = default;
    static constexpr time_span from_milliseconds(std::int64_t count) { return time_span(count); }
    static time_span from_seconds(double count);
    static time_span from_minutes(double count) { return from_seconds(count * 60); }
    static time_span from_hours(double count) { return from_seconds(count * 3600); }
    static time_span from_days(double count) { return from_seconds(count * 86400); }

    constexpr std::int64_t total_milliseconds() const { return m_milliseconds; }
    constexpr double total_seconds() const { return static_cast<double>(m_milliseconds) / 1000; }
    constexpr double total_minutes() const { return total_seconds() / 60; }
    constexpr double total_hours() const { return total_seconds() / 3600; }
    constexpr double total_days() const { return total_seconds() / 86400; }

    /// The parts of "3 days, 4:05:06", each cut toward zero.
    constexpr int days() const { return static_cast<int>(m_milliseconds / 86'400'000); }
    constexpr int hours() const { return static_cast<int>(m_milliseconds / 3'600'000 % 24); }
    constexpr int minutes() const { return static_cast<int>(m_milliseconds / 60'000 % 60); }
    constexpr int seconds() const { return static_cast<int>(m_milliseconds / 1000 % 60); }

    constexpr time_span operator+(time_span other) const { return time_span(m_milliseconds + other.m_milliseconds); }
    constexpr time_span operator-(time_span other) const { return time_span(m_milliseconds - other.m_milliseconds); }
    constexpr auto operator<=>(const time_span&) const = default;

private:
    constexpr explicit time_span(std::int64_t milliseconds) : m_milliseconds(milliseconds) {}

    std::int64_t m_milliseconds = 0;
};

/// A date and time of day without a zone, in the years 1 to 9999; arithmetic stops at those ends.
/// The default value, the first moment of year 1, serves as "never".
class date_time {
public:
    constexpr date_time() = default;
    /// Throws format_error when there is no such date or time.
    date_time(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static date_time from_unix_seconds(std::int64_t seconds);
    static date_time from_unix_milliseconds(std::int64_t milliseconds);
    /// The midnight of a date written as the number yyyymmdd.
    static std::optional<date_time> from_date_number(int number);
    /// Reads the saved form "3/7/2024 1:05:09 PM"; also a 24-hour time, a date alone, and "2024-03-07 13:05:09".
    static std::optional<date_time> parse(std::string_view text);

    /// The saved form: "3/7/2024 1:05:09 PM".
    std::string to_string() const;
    /// Replaces yyyy, MM, dd, HH, mm and ss in the pattern.
    std::string format(std::string_view pattern) const;

    int year() const { return date_number() / 10000; }
    int month() const { return date_number() / 100 % 100; }
    int day() const { return date_number() % 100; }
    int hour() const { return time_of_day().hours(); }
    int minute() const { return time_of_day().minutes(); }
    int second() const { return time_of_day().seconds(); }
    /// Sunday 0 to Saturday 6.
    int day_of_week() const;
    /// The date as the number yyyymmdd.
    int date_number() const;
    /// The midnight that began this day.
    date_time date() const { return *this - time_of_day(); }
    time_span time_of_day() const;
    std::int64_t unix_seconds() const;

    [[nodiscard]] date_time add_seconds(double count) const { return *this + time_span::from_seconds(count); }
    [[nodiscard]] date_time add_minutes(double count) const { return *this + time_span::from_minutes(count); }
    [[nodiscard]] date_time add_hours(double count) const { return *this + time_span::from_hours(count); }
    [[nodiscard]] date_time add_days(double count) const { return *this + time_span::from_days(count); }

    date_time operator+(time_span span) const;
    date_time operator-(time_span span) const { return *this + (time_span() - span); }
    time_span operator-(date_time earlier) const {
        return time_span::from_milliseconds(m_milliseconds - earlier.m_milliseconds);
    }
    constexpr auto operator<=>(const date_time&) const = default;

private:
    std::int64_t m_milliseconds = 0;  ///< since the first moment of year 1
};

/// "01:05:09" for a count of seconds; the hours may pass 24.
std::string hours_minutes_seconds(std::int64_t seconds);

}  // namespace dw
