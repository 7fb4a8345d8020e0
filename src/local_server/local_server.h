#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/formats/date_time.h"

namespace dw {

/// A way for the server to go wrong on purpose.
struct server_fault {
    enum class e_kind {
        http_error,  ///< answers with the HTTP status `m_value`
        status,      ///< answers with the JSON status `m_value`
        verdict,     ///< answers with success and the status `m_value` inside the data, as the identity service does
        nonsense,    ///< answers with a text that is neither JSON nor XML nor a zip archive
        cut_off,     ///< drops the connection
        stall,       ///< answers properly, but `m_value` milliseconds late
        trickle,     ///< answers properly, its body padded with blanks to 65,000 bytes, at `m_value` bytes a second
        login_uid,   ///< answers properly, but with `m_value` as the "login_uid" of the reply's data
    };
    static constexpr int k_always = -1;

    std::string m_path;  ///< it strikes every request whose path holds this text
    e_kind m_kind = e_kind::http_error;
    int m_value = 500;
    int m_times = k_always;
};

struct text_message {
    std::string m_phone;
    std::string m_code;
};

/// Stands in for the time, SDK, user, account, identity and content servers, all on one loopback port.
/// It serves from its own threads for as long as it lives; its methods may be called from any thread.
class local_server {
public:
    /// `folder` keeps its keys, accounts and cloud saves, and in "content" any files that are to replace or join
    /// those of `content_folder`. Port 0 takes a free one. Throws when it cannot start.
    local_server(const std::filesystem::path& folder, const std::filesystem::path& content_folder, int port = 0);
    ~local_server();

    std::string base_url() const;
    /// The addresses, ids and keys that a game needs, in the form that `--config` reads.
    std::string client_settings() const;

    /// The SMS codes "sent" since the last call.
    std::vector<text_message> take_messages();

    /// From now on this is the time, until the next call; without one it is the system's.
    void set_clock(date_time utc);

    /// How long a caller may take to send a whole request, and to take the whole answer.
    void set_request_deadline(std::chrono::milliseconds deadline);

    void add_fault(server_fault fault);
    void clear_faults();
    /// How many requests have come whose path holds this text.
    int request_count(std::string_view path) const;

private:
    class listener;
    std::unique_ptr<listener> m_listener;
};

}  // namespace dw
