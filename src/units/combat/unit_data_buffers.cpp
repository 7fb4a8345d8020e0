/*
 * Puts timed effects on an actor, ends them and totals what they do to its attributes. Removals
 * run through `end_buffers`, so a buffer has left `m_buffers` before its `end` is called, while an
 * added one is already listed when its `start` is called. The totals are worked out from the list
 * on each call and leave out buffers whose time is up, even before `update_buffer` takes them
 * away.
 */
#include "core/data/constants.h"
#include "core/data/unit_records.h"
#include "core/sys.h"
#include "units/actor/unit.h"
#include "units/combat/buffer.h"
#include "units/combat/skill_manager.h"
#include "units/combat/unit_data.h"

namespace dw {

template <class Test>
void unit_data::end_buffers(Test test, bool newest_first) {
    // Works from a copy, so that `end` may change `m_buffers` without upsetting the loop. The
    // copied pointers also keep each buffer alive until its `end` has returned.
    std::vector<std::shared_ptr<buffer>> ending;
    std::ranges::copy_if(m_buffers, std::back_inserter(ending), [&](const auto& each) { return test(*each); });
    if (newest_first) std::ranges::reverse(ending);
    for (const auto& each : ending) {
        std::erase(m_buffers, each);
        each->end();
    }
}

void unit_data::add_buffer(ref<unit> release, int id, int level) {
    if (id == 0 || m_t_unit->m_type > e_unit_type::soldier) return;
    const std::shared_ptr<buffer> added = skill_manager::create_buffer(id, level);
    if (!added->m_t_buffer()) return;

    const int food = added->m_t_buffer()->m_food_type;
    // The old one ends before the new one is listed, so the two never count together. A food group
    // of 0 means no group.
    end_buffers(
        [&](const buffer& old) { return old.m_id == id || (food != 0 && old.m_t_buffer()->m_food_type == food); });
    added->m_release = release;
    added->m_target = m_unit;
    m_buffers.push_back(added);
    added->start();
    if (is_hero()) bus().add_message("update_buffer");
}

void unit_data::remove_buffer(int id) {
    end_buffers([id](const buffer& each) { return each.m_id == id; });
    if (is_hero()) bus().add_message("update_buffer");
}

void unit_data::remove_buffer_type(e_type_buffer type) {
    end_buffers([type](const buffer& each) { return each.type() == type; });
}

void unit_data::remove_all_buffer() {
    end_buffers([](const buffer& each) { return each.m_id != Constants::WeakBuffId; }, true);
}

void unit_data::update_buffer() {
    end_buffers([](const buffer& each) { return each.is_end(); });
}

bool unit_data::has_buffer(int id) const {
    return std::ranges::any_of(m_buffers, [id](const auto& each) { return each->m_id == id; });
}

bool unit_data::has_buffer_type(e_type_buffer type) const {
    return std::ranges::any_of(m_buffers, [type](const auto& each) { return each->type() == type; });
}

std::shared_ptr<buffer> unit_data::m_weak_buff() const {
    const auto found = std::ranges::find(m_buffers, Constants::WeakBuffId, &buffer::m_id);
    return found == m_buffers.end() ? nullptr : *found;
}

float unit_data::get_buffer_att(e_unit_attribute att) const {
    float sum = 0;
    for (const auto& each : m_buffers) sum += each->is_end() ? 0 : each->get_att(att);
    return sum;
}

float unit_data::get_buffer_att_pe(e_unit_attribute att) const {
    // Shares multiply, so the neutral value is 1: buffers of 1.2 and 0.5 give 0.6, and an empty
    // list gives 1.
    float product = 1;
    for (const auto& each : m_buffers) product *= each->is_end() ? 1 : each->get_att_pe(att);
    return product;
}

}  // namespace dw
