#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/formats/date_time.h"

namespace dw::server {

/// The SMS codes waiting to be used: one for each number, a share for each caller, and so many in all. A caller past
/// its share makes room from its own codes, and a full store from those of the caller that holds most, so that a
/// flood takes room only from itself and never keeps a code from a number that it did not ask for.
class code_store {
public:
    struct code {
        std::string m_digits;
        date_time m_sent;
        std::string m_caller;
        int m_guesses = 0;
        std::uint64_t m_order = 0;  ///< of those sent in the same moment
    };

    code_store(std::size_t share, std::size_t most) : m_share(share), m_most(most) {}

    /// Lets go of the codes sent before this.
    void forget_sent_before(date_time oldest);
    /// Nothing when the number has no code waiting.
    code* find(const std::string& phone);
    /// A new code for the number, in place of the one it had.
    const code& add(const std::string& phone, const std::string& caller, std::string digits, date_time now);
    void erase(const std::string& phone);
    std::size_t size() const { return m_by_phone.size(); }

private:
    /// The numbers by when their codes were sent.
    using by_age = std::map<std::pair<date_time, std::uint64_t>, std::string>;

    void make_room_for(const std::string& caller);
    const std::string& largest_holder() const;

    std::size_t m_share;
    std::size_t m_most;
    std::uint64_t m_next_order = 0;
    std::map<std::string, code> m_by_phone;
    by_age m_oldest_first;
    std::map<std::string, by_age> m_by_caller;
};

}  // namespace dw::server
