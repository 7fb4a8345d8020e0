/*
 * Runs an HTTP server on the loopback address that answers service calls, hands out content files
 * and can spoil chosen answers on request. A worker thread counts the request and takes the first
 * fault that matches it. Unless that fault replaces the answer outright, a file or the services
 * supply one, which the fault may then alter. Counts, faults, clock and messages are shared by the
 * workers and the owner's calls under one mutex, which is released while a proper answer is made.
 */
#include "local_server/local_server.h"

#include <fmt/format.h>

#include <condition_variable>

#include "local_server/http_server.h"
#include "local_server/services.h"
#include "platform/formats/files.h"

namespace dw {
namespace {

constexpr const char* k_loopback = "127.0.0.1";
constexpr std::string_view k_content_path = "/content/";
// The HTTP server also sizes its shared room for large bodies from this: eight times 4 MiB, so 32
// MiB.
constexpr std::size_t k_largest_request = 4u << 20;
constexpr std::size_t k_most_counted_paths = 1000;
constexpr std::ptrdiff_t k_most_kept_messages = 1000;

void answer_json(server::http_answer& answer, const json& reply) {
    answer.m_type = "application/json";
    answer.m_body = json_text(reply);
}

}  // namespace

/// The HTTP side: the socket, its threads, and the faults that tests ask for.
class local_server::listener {
public:
    listener(const std::filesystem::path& folder, const std::filesystem::path& content_folder, int port)
        : m_services(folder),
          m_content_folders{folder / "content", content_folder},
          m_http(std::make_unique<server::http_server>(
              k_loopback, port, k_largest_request,
              [](const server::http_call& asked) {
                  // A content request may carry no body: with a bound of 0, a declared length of
                  // even one byte is refused with 413.
                  return asked.m_path.starts_with(k_content_path) ? 0 : server::services::largest_body(asked.m_path);
              },
              [this](const server::http_call& asked, server::http_answer& answer) { serve(asked, answer); })) {}

    ~listener() {
        {
            // Set under the mutex, so that a stalled worker cannot check the flag, miss the
            // notification and then sleep out its whole stall while the HTTP server waits to join
            // it.
            const std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_wake.notify_all();
        // Its threads use everything else here, so they end first.
        m_http = nullptr;
    }

    int port() const { return m_http->port(); }
    const server::identity& ids() const { return m_services.ids(); }
    void set_deadline(std::chrono::milliseconds deadline) { m_http->set_deadline(deadline); }

    std::mutex m_mutex;  ///< guards the members below; the game takes it every frame, so it is never held for long
    std::vector<text_message> m_messages;
    std::optional<date_time> m_clock;
    std::vector<server_fault> m_faults;
    std::map<std::string, int> m_request_counts;

private:
    // Runs on several workers at once. The lock covers the shared state only, from the count to
    // the reading of the clock.
    void serve(const server::http_call& asked, server::http_answer& answer) {
        std::unique_lock lock(m_mutex);
        // Any caller may make up paths, so only so many are counted.
        if (m_request_counts.size() < k_most_counted_paths || m_request_counts.contains(asked.m_path))
            ++m_request_counts[asked.m_path];
        using enum server_fault::e_kind;
        const std::optional<server_fault> fault = take_fault(asked.m_path);
        if (fault && fault->m_kind != stall && fault->m_kind != trickle && fault->m_kind != login_uid)
            return misbehave(*fault, answer);
        // The wait releases the mutex, so other requests and the owner's calls go on meanwhile.
        // Afterwards the request gets its proper answer; closing ends the stall early.
        if (fault && fault->m_kind == stall)
            m_wake.wait_for(lock, std::chrono::milliseconds(fault->m_value), [&] { return m_closing; });
        const date_time now = m_clock.value_or(date_time::from_unix_seconds(std::time(nullptr)));
        // Needed before serving: serve_call locks the same mutex again, which would deadlock, and
        // reading a large file would hold up the others.
        lock.unlock();

        if (asked.m_path.starts_with(k_content_path)) {
            serve_file(asked.m_path.substr(k_content_path.size()), answer);
        } else {
            serve_call(asked,
                       {{asked.m_fields.begin(), asked.m_fields.end()},
                        asked.header("tquid"),
                        asked.header("tqtoken"),
                        asked.m_peer,
                        now},
                       answer);
        }
        if (fault) bend(*fault, answer);
    }

    void serve_call(const server::http_call& asked, const server::request& decoded, server::http_answer& answer) {
        if (const auto reply = m_services.answer(asked.m_method, asked.m_path, decoded)) {
            answer_json(answer, *reply);
        } else {
            answer.m_status = 404;
        }
        const std::lock_guard lock(m_mutex);
        // The services' messages move here after each call, known path or not, because the owner
        // collects them from this list.
        std::ranges::move(m_services.take_messages(), std::back_inserter(m_messages));
        // Nobody may be reading them; the newest are the ones that matter.
        if (m_messages.size() > k_most_kept_messages)
            m_messages.erase(m_messages.begin(), m_messages.end() - k_most_kept_messages);
    }

    void serve_file(const std::string& name, server::http_answer& answer) const {
        for (const auto& folder : m_content_folders) {
            // The name comes from the request, already decoded, so it is checked before it is
            // joined: an absolute path would replace the folder altogether. The first folder that
            // has the file wins.
            const auto bytes = is_contained_path(name) ? read_file(folder / name) : std::nullopt;
            if (bytes) {
                answer.m_type = "application/octet-stream";
                answer.m_body = *bytes;
                return;
            }
        }
        answer.m_status = 404;
    }

    // The caller must hold the mutex. Returns a copy, which stays valid after unlocking even if
    // the faults are cleared.
    std::optional<server_fault> take_fault(const std::string& path) {
        for (server_fault& fault : m_faults) {
            // A fault matches when its path occurs anywhere in the request's, so an empty one
            // matches all. A count of 0 is spent and passed over, letting a later fault match; a
            // negative count never runs out.
            if (fault.m_times == 0 || path.find(fault.m_path) == std::string::npos) continue;
            if (fault.m_times > 0) --fault.m_times;
            return fault;
        }
        return std::nullopt;
    }

    /// Spoils a proper answer.
    static void bend(const server_fault& fault, server::http_answer& answer) {
        // Padding makes even a short answer last: at 10 bytes a second, 65,000 bytes take 6,500
        // seconds. Spaces after a JSON text leave it valid.
        constexpr std::size_t k_trickled_size = 65'000;
        if (fault.m_kind == server_fault::e_kind::trickle) {
            answer.m_body.resize(std::max(answer.m_body.size(), k_trickled_size), ' ');
            answer.m_trickle = fault.m_value;
        }
        if (fault.m_kind == server_fault::e_kind::login_uid) {
            std::optional<json> reply = parse_json(answer.m_body);
            // An answer without a data object, such as an error, goes out unchanged.
            if (!reply || !reply->contains("data") || !(*reply)["data"].is_object()) return;
            (*reply)["data"]["login_uid"] = fault.m_value;
            answer_json(answer, *reply);
        }
    }

    // Stands in for the whole answer: the services never see the request, so it changes nothing
    // there. Called with the mutex held.
    static void misbehave(const server_fault& fault, server::http_answer& answer) {
        using enum server_fault::e_kind;
        if (fault.m_kind == http_error) answer.m_status = fault.m_value;
        if (fault.m_kind == status) answer_json(answer, {{"status", fault.m_value}, {"data", json::object()}});
        if (fault.m_kind == verdict) answer_json(answer, {{"status", 0}, {"data", {{"status", fault.m_value}}}});
        if (fault.m_kind == nonsense) answer.m_body = "<<< out to lunch {";
        if (fault.m_kind == cut_off) answer.m_drop = true;
    }

    server::services m_services;
    std::array<std::filesystem::path, 2> m_content_folders;
    std::condition_variable m_wake;
    bool m_closing = false;
    // Declared last so that it is built last: its threads may call serve at once, which uses the
    // members above.
    std::unique_ptr<server::http_server> m_http;
};

local_server::local_server(const std::filesystem::path& folder, const std::filesystem::path& content_folder, int port)
    : m_listener(std::make_unique<listener>(folder, content_folder, port)) {}

// Defined here, where listener is complete, as its unique_ptr needs to delete it.
local_server::~local_server() = default;

// Asks the listener for the port, so that a server started on port 0 reports the one it was given.
std::string local_server::base_url() const { return fmt::format("http://{}:{}", k_loopback, m_listener->port()); }

std::string local_server::client_settings() const {
    const server::identity& ids = m_listener->ids();
    const std::string base = base_url();
    const std::string content = base + std::string(k_content_path);
    const auto servers = [&](const std::string& channel) {
        return json{{"user", base}, {"sdk", base}, {"account", base}, {"time", base}, {"channel_id", channel}};
    };
    const json keys = {
        {"app_id", ids.m_app_id}, {"user_key", ids.m_user_key}, {"app_key", ids.m_app_key}, {"pay_key", ids.m_pay_key}};
    const json settings = {{"google", servers(ids.m_google_channel)},
                           {"taptap", servers(ids.m_taptap_channel)},
                           {"test", servers(ids.m_google_channel)},
                           {"identity", keys},
                           {"test_identity", keys},
                           {"google_content", content},
                           {"taptap_content", content},
                           {"backup_content", content},
                           {"time_code", ids.m_time_code},
                           {"time_key", ids.m_time_key},
                           {"identity_check_url", base},
                           {"identity_check_key", ids.m_identity_key},
                           {"store_page_url", content + "store.txt"}};
    return settings.dump(2);
}

std::vector<text_message> local_server::take_messages() {
    const std::lock_guard lock(m_listener->m_mutex);
    return std::exchange(m_listener->m_messages, {});
}

// Once set, the clock stands still: each later request sees this same time until it is set again.
void local_server::set_clock(date_time utc) {
    const std::lock_guard lock(m_listener->m_mutex);
    m_listener->m_clock = utc;
}

// Takes no lock here, as the HTTP server guards its own deadline. Callers already connected keep
// the one they were given.
void local_server::set_request_deadline(std::chrono::milliseconds deadline) { m_listener->set_deadline(deadline); }

void local_server::add_fault(server_fault fault) {
    const std::lock_guard lock(m_listener->m_mutex);
    m_listener->m_faults.push_back(std::move(fault));
}

void local_server::clear_faults() {
    const std::lock_guard lock(m_listener->m_mutex);
    m_listener->m_faults.clear();
}

// Adds up the paths that contain the given text: "/a" counts requests for "/a" and "/b/a" alike.
// Requests that met a fault count too.
int local_server::request_count(std::string_view path) const {
    const std::lock_guard lock(m_listener->m_mutex);
    int count = 0;
    for (const auto& [asked, times] : m_listener->m_request_counts)
        count += asked.find(path) == std::string::npos ? 0 : times;
    return count;
}

}  // namespace dw
