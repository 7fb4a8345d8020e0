#pragma once

#include "platform/formats/date_time.h"
#include "platform/scene/service.h"

namespace dw {

/// The device's calendar clock. The driver and tests hand in a fixed_clock instead.
class device_clock : public service {
public:
    virtual date_time utc_now() const;
    /// In the device's time zone.
    virtual date_time local_now() const;
};

/// A clock that moves only when it is told to, in a zone that is UTC.
class fixed_clock : public device_clock {
public:
    explicit fixed_clock(date_time now) : m_now(now) {}

    date_time utc_now() const override { return m_now; }
    date_time local_now() const override { return m_now; }

    date_time m_now;
};

}  // namespace dw
