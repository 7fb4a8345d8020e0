#pragma once

#include <gmock/gmock.h>

#include "drive/driver.h"

namespace dw {

/// A test of the whole running game, which begins with a new hero at the camp and fails on any error left unclaimed.
class camp_test : public testing::Test {
protected:
    void SetUp() override {
        set_console_log_level(log_level::warning);
        m_driver.enter_camp();
    }
    void TearDown() override { m_driver.check_errors(); }

    driver m_driver;
};

}  // namespace dw
