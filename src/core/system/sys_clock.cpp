// The server's clock, the resets that it drives, and the play-time limit for minors.

#include "core/data/game_data.h"
#include "core/sys.h"
#include "online/server_call.h"
#include "platform/formats/xml.h"
#include "platform/host/device_clock.h"
#include "platform/store/store.h"
#include "player/player.h"

namespace dw {
namespace {

constexpr int k_sunday = 0;
constexpr int k_friday = 5;
constexpr int k_saturday = 6;
constexpr int k_minors_hour = 20;

/// Eighteen years, as a difference between two yyyymmdd numbers.
constexpr int k_adult_age = 180000;

http_request time_request() {
    const game_data& data = config();
    const http_fields query{
        {"appid", data.appid()}, {"channelid", data.channelid()}, {"code", data.settings().m_time_code}};
    return http_request::get(data.url_time() + "/v2/time/get", with_signature(query, data.settings().m_time_key))
        .as_form();
}

/// Whether a Monday has begun between two dates.
bool is_new_week(date_time last, date_time today) {
    const int from = last.day_of_week();
    const int to = today.day_of_week();
    // Sunday is 0 but ends the week, hence its two exceptions. Friday to Tuesday (5 to 2) is a new
    // week, Friday to Sunday (5 to 0) is not, and Sunday to Wednesday (0 to 3) is. The seven-day
    // test catches gaps that the weekdays alone would hide, such as Monday to Monday.
    return (today - last).days() >= 7 || (to < from && to != k_sunday) || (to > from && from == k_sunday);
}

/// The "logout_time" of the save on this device, when there is one that can be read.
std::optional<date_time> local_logout_time() {
    try {
        const xml_file save(use<store>().get(config().m_save_id()), "the save");
        return required_attribute<date_time>(save.root("player"), "logout_time");
    } catch (const format_error&) {
        // A save that can't be parsed ends up as no value, which sends
        // start_clock_without_server() to the device's clock.
        return std::nullopt;
    }
}

}  // namespace

task<> sys::check_datetime() {
    log_info("Start check time...");
    server_call call{.m_build = time_request, .m_error = e_errorcode::C_DateTimeGetError};
    call.m_accept = [this](const server_reply& reply) {
        log_info("Get time...");
        reply.long_integer("time_second");
        reply.text("time_zone");
        const int zone_offset = reply.integer("time_zone_second_offset");
        const std::optional<date_time> local = date_time::parse(reply.text("time_string"));
        // Thrown before either clock is assigned, so an unreadable time leaves both as they were.
        if (!local) throw format_error("the server's time is no date");
        log_info("Get time success");
        m_gametime = *local;
        // The reply gives local time, so its offset is taken off to get UTC: 12:00 with an offset
        // of 28800 seconds becomes 04:00, and now() adds the game zone's eight hours back.
        m_systime = m_gametime.add_seconds(-static_cast<double>(zone_offset));
        m_clock_is_set = true;
        log_info("{} CST\n{} UTC", m_gametime.to_string(), m_systime.to_string());
    };
    co_await call_server(call);
    // The fallback is for a clock that has never been set. After that, a failed call leaves
    // m_systime ticking on from where it was.
    if (!m_clock_is_set) start_clock_without_server();
}

// Going on from where the player left off grants no day that the server has not vouched for.
void sys::start_clock_without_server() {
    // "logout_time" is in the game's zone while m_systime is UTC, so a logout at 20:00 starts the
    // clock at 12:00.
    const std::optional<date_time> logout = local_logout_time();
    m_systime = logout ? logout->add_hours(-k_game_zone_hours) : use<device_clock>().utc_now();
    m_clock_is_set = true;
}

// Compares dates without their times, so further calls on the same day do nothing. The month and
// week resets run before the day's.
void sys::reset_timer() {
    const date_time last = m_login_time.date();
    const date_time today = now().date();
    if (last == today) return;
    if (last.year() != today.year() || last.month() != today.month()) reset_month();
    if (is_new_week(last, today)) reset_week();
    // Moved on before reset_day(), so a call to reset_timer() from within that reset would return
    // at the date check. The tests above use the copy in `last`.
    m_login_time = now();
    reset_day();
}

// The player is reset before the message is posted, so its handlers find the new day's state.
void sys::reset_day() {
    m_player->reset_day();
    bus().add_message("refresh_shop_re");
}

void sys::reset_week() { m_player->reset_week(); }
void sys::reset_month() { m_player->reset_month(); }

std::string sys::m_resetday_countdown() const {
    // Counts to the next midnight in the game's zone: at 21:30:15 the text is "02:29:45".
    const time_span left = now().date().add_days(1) - now();
    return fmt::format("{:02}:{:02}:{:02}", left.hours(), left.minutes(), left.seconds());
}

// Built from the UTC clock and not from now(), so the zone's eight hours are not in the number.
std::string sys::DateTimepNow() const { return std::to_string(ConvertDateTimep(m_systime)); }

bool sys::UnderAge() const {
    const std::optional<int> birthday = parse_int(m_player_birthday);
    if (Offline() || !birthday) return false;
    // On 20240510 a birthday of 20060511 gives 179999, still under age; a day later it gives
    // 180000 and is not. An unreadable birthday has already counted as of age. The 64-bit
    // subtraction can't overflow, whatever int was parsed.
    return std::int64_t{use<device_clock>().local_now().date_number()} - *birthday < k_adult_age;
}

bool sys::TeenCanPlay() const {
    constexpr std::array day_names{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const date_time local = use<device_clock>().local_now();
    const std::string today = local.format("yyyyMMdd");
    const int day = local.day_of_week();
    log_info("{}{}", today, day_names.at(day));
    const bool weekend = day == k_friday || day == k_saturday || day == k_sunday;
    const bool holiday = std::ranges::count(config().m_holiday, today, &s_t_holiday::date) > 0;
    // Comparing the hour alone allows 20:00 up to, but not including, 21:00, by the device's local
    // time. A listed holiday opens the same hour on other weekdays.
    return local.hour() == k_minors_hour && (weekend || holiday);
}

void sys::check_play_time() {
    if (!UnderAge() || TeenCanPlay()) return;
    quit_game("防沉迷提醒", "根据国家相关政策规定，未满18周岁玩家仅在每周五，周六，周日晚20:00至21:00可进行游戏。");
}

}  // namespace dw
