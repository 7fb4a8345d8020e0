#pragma once

// The analytics events that say how a run on a map has ended.

namespace dw {

struct s_t_map;

/// Goes out once for each save and map.
void report_map_won(const s_t_map& map);
void report_map_lost(const s_t_map& map);

}  // namespace dw
