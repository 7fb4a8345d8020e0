#pragma once

#include <optional>
#include <vector>

#include "core/data/attribute.h"
#include "platform/base/ref.h"

namespace dw {

class node;
class unit;
struct s_t_buffer;
enum class e_type_buffer;

/// A timed status effect on one actor. `unit_data::add_buffer` makes, starts and keeps it.
class buffer {
public:
    /// The row of this id and level; none, and an error in the log, when the table lacks it.
    const s_t_buffer* m_t_buffer() const;
    e_type_buffer type() const;

    /// Seconds left; 0 for a permanent one.
    float m_remain_time() const;
    void set_remain_time(float seconds);

    void start();
    /// Takes the effect away. It leaves the bearer's list at the next sweep; a second call does nothing.
    void end();
    bool is_end() const;

    /// What it adds to an attribute.
    float get_att(e_unit_attribute att) const;
    /// What it multiplies an attribute by.
    float get_att_pe(e_unit_attribute att) const;
    bool has_att_pe(e_unit_attribute att) const;

    void update_icon() const;
    /// Keeps the bearer's animation in step with its speed.
    void update_att() const;

    int m_id = 0;
    int m_level = 0;
    ref<unit> m_release;  ///< Who applied it.
    ref<unit> m_target;   ///< Who bears it.
    float m_time = 0;     ///< When it ends.
    std::vector<ref<node>> m_objs;

private:
    std::optional<float> paired_value(e_type_buffer kind, e_unit_attribute att) const;
    void start_ticker();

    mutable const s_t_buffer* m_row = nullptr;
    mutable std::vector<std::pair<int, float>> m_pairs;  ///< The row's attribute values, parsed once.
    bool m_ended = false;
};

}  // namespace dw
