#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "local_server/code_store.h"
#include "local_server/local_server.h"
#include "local_server/login_throttle.h"
#include "local_server/protocol.h"
#include "platform/store/database.h"

namespace dw::server {

/// The ids and keys that this server made at its first start.
struct identity {
    std::string m_app_id;
    std::string m_google_channel;
    std::string m_taptap_channel;
    std::string m_app_key;
    std::string m_user_key;
    std::string m_pay_key;
    std::string m_time_code;
    std::string m_time_key;
    std::string m_identity_key;
};

/// What the servers do, apart from HTTP. Any thread may ask: the checks of a request run beside those of others, and
/// only the work on the store runs one request at a time.
class services {
public:
    explicit services(const std::filesystem::path& folder);

    const identity& ids() const { return m_ids; }
    std::vector<text_message> take_messages();

    /// The most that a request of the game to this path holds, head aside; a larger one is refused unread.
    static std::size_t largest_body(std::string_view path);

    /// The reply to a request, as one transaction; nothing when there is no such endpoint.
    std::optional<json> answer(std::string_view method, std::string_view path, const request& asked);

private:
    struct endpoint;

    /// A lock taken in the order asked, so that no request is overtaken again and again.
    class queue_lock {
    public:
        void lock();
        void unlock();

    private:
        std::mutex m_mutex;
        std::condition_variable m_turn;
        std::uint64_t m_next = 0;     ///< the ticket of the next to ask
        std::uint64_t m_serving = 0;  ///< the ticket whose turn it is
    };

    static const endpoint* endpoint_at(std::string_view path);
    /// Refuses what the endpoint does not take, before anything is read from it.
    void check(const endpoint& called, const request& asked) const;
    json handle(const endpoint& called, const request& asked);
    /// Runs the work as one transaction, one request at a time.
    json in_store(const std::function<json()>& work);

    std::string setting(const std::string& name, int digits);
    /// The first cell of the answer, if there is one.
    std::optional<std::string> look_up(const char* sql, std::initializer_list<database::value> values);

    json tell_time(const request& asked);

    // SDK server (sdk_service.cpp)
    json create_guest(const request& asked);
    json sdk_login(const request& asked);
    json bind_phone(const request& asked);
    json create_order(const request& asked);
    /// Refuses unless the token is the one that the account's last SDK login handed out.
    void check_sdk_session(const std::string& account, const std::string& token);
    std::string authenticate(const std::string& platform, const std::string& name, const std::string& proof,
                             const std::string& secret);
    std::string create_account(const std::string& platform, const std::string& name, const std::string& secret);

    // User server (user_service.cpp)
    json send_code(const request& asked);
    json register_phone(const request& asked);
    json user_login(const request& asked);
    json check_token(const request& asked);
    void use_code(const std::string& phone, const std::string& code, date_time now);
    json open_user_session(const std::string& phone);
    bool is_user_token(const std::string& uid, const std::string& token);

    // Account server (account_service.cpp)
    json account_login(const request& asked);
    json download_save(const request& asked);
    json upload_save(const request& asked);
    json delete_save(const request& asked);
    void check_session(const request& asked);
    std::int64_t storage_code(const std::string& account);

    // Identity service (identity_service.cpp)
    json look_up_device(const request& asked);
    json verify_person(const request& asked);

    std::mutex m_heavy_mutex;  ///< held by the one request that moves a whole save and waits for the store
    queue_lock m_mutex;        ///< guards the members below
    database m_database;
    identity m_ids;
    code_store m_codes;
    std::vector<text_message> m_outbox;
    login_throttle m_logins;  ///< has a lock of its own
};

}  // namespace dw::server
