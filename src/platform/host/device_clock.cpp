/*
 * Takes UTC from the system clock and derives local time from it.
 */
#include "platform/host/device_clock.h"

#include <chrono>
#include <ctime>

namespace dw {

date_time device_clock::utc_now() const {
    using namespace std::chrono;
    return date_time::from_unix_milliseconds(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

date_time device_clock::local_now() const {
    const date_time now = utc_now();
    const std::time_t moment = now.unix_seconds();
    std::tm local{};
    localtime_r(&moment, &local);
    // The offset is in seconds east of UTC, summer time included: two hours ahead adds 7200.
    return now.add_seconds(static_cast<double>(local.tm_gmtoff));
}

}  // namespace dw
