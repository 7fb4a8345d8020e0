/*
 * Keeps each waiting code under three indexes: by phone, by age overall, and by age within its
 * caller. Adding and erasing update all three under one key, the time sent plus a running number,
 * so the front of either age map is its oldest code. Expiry and room-making both erase from those
 * fronts.
 */
#include "local_server/code_store.h"

#include <algorithm>

namespace dw::server {

void code_store::forget_sent_before(date_time oldest) {
    while (!m_oldest_first.empty() && m_oldest_first.begin()->first.first < oldest)
        erase(m_oldest_first.begin()->second);
}

code_store::code* code_store::find(const std::string& phone) {
    const auto found = m_by_phone.find(phone);
    return found == m_by_phone.end() ? nullptr : &found->second;
}

const code_store::code& code_store::add(const std::string& phone, const std::string& caller, std::string digits,
                                        date_time now) {
    // Done before room is made, so replacing a code takes no extra place.
    erase(phone);
    make_room_for(caller);
    const auto key = std::pair(now, m_next_order++);
    m_oldest_first.emplace(key, phone);
    m_by_caller[caller].emplace(key, phone);
    return m_by_phone[phone] = {
               .m_digits = std::move(digits), .m_sent = now, .m_caller = caller, .m_order = key.second};
}

void code_store::erase(const std::string& phone) {
    // The number is read only here: it may refer to an entry of an age map that is erased below.
    const auto found = m_by_phone.find(phone);
    if (found == m_by_phone.end()) return;
    const auto key = std::pair(found->second.m_sent, found->second.m_order);
    m_oldest_first.erase(key);
    const auto holder = m_by_caller.find(found->second.m_caller);
    holder->second.erase(key);
    // largest_holder() may read the first entry of any caller's map, so an empty one must not
    // remain.
    if (holder->second.empty()) m_by_caller.erase(holder);
    m_by_phone.erase(found);
}

void code_store::make_room_for(const std::string& caller) {
    const auto own = m_by_caller.find(caller);
    // With a share of 3, a caller holding 3 loses its oldest and is back at 3 once add() stores
    // the new one.
    if (own != m_by_caller.end() && own->second.size() >= m_share) erase(own->second.begin()->second);
    if (m_by_phone.size() >= m_most) erase(m_by_caller.at(largest_holder()).begin()->second);
}

/// Of those holding as many, the one whose oldest code is oldest.
const std::string& code_store::largest_holder() const {
    const auto fewer = [](const auto& one, const auto& other) {
        const by_age& ones = one.second;
        const by_age& others = other.second;
        return ones.size() != others.size() ? ones.size() < others.size() : others.begin()->first < ones.begin()->first;
    };
    return std::ranges::max_element(m_by_caller, fewer)->first;
}

}  // namespace dw::server
