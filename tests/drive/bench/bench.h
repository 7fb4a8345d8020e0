#pragma once

#include "drive/extensions.h"

namespace dw {

/// Part of `deepwick-drive bench`: it has a process to itself, starts what it needs, and prints with `report`.
using benchmark = extension<void(const launch_options&), struct benchmark_kind>;

void report(std::string_view name, double value);

/// The milliseconds that each of `count` calls of `work` takes, sorted.
std::vector<double> time_calls(int count, const std::function<void()>& work);
double median_ms(int count, const std::function<void()>& work);

/// The most memory that this process has held so far.
double peak_rss_mib();

/// Gives the player the largest bag and warehouse, and fills both.
void fill_bag_and_warehouse();

}  // namespace dw
