#include "local_server/local_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <condition_variable>
#include <thread>

#include "local_server/services.h"
#include "platform/formats/files.h"

namespace dw {
namespace {

constexpr const char* k_loopback = "127.0.0.1";
constexpr std::string_view k_content_path = "/content/";
constexpr std::size_t k_largest_request = 4u << 20;
constexpr std::size_t k_threads = 3;

void answer_json(httplib::Response& response, const json& reply) {
    response.set_content(json_text(reply), "application/json");
}

}  // namespace

/// The HTTP side: the socket, its threads, and the faults that tests ask for.
class local_server::listener {
public:
    listener(const std::filesystem::path& folder, const std::filesystem::path& content_folder, int port)
        : m_services(folder), m_content_folders{folder / "content", content_folder} {
        m_http.new_task_queue = [] { return new httplib::ThreadPool(k_threads); };
        // Connections are not kept open: an idle one would hold up the shutdown.
        m_http.set_keep_alive_max_count(1).set_tcp_nodelay(true).set_payload_max_length(k_largest_request);
        // The library's default would let another program listen on the same port.
        m_http.set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
        m_http.Get(".*", [this](const httplib::Request& asked, httplib::Response& response) {
            serve(asked, asked.params, response);
        });
        m_http.Post(".*", [this](const httplib::Request& asked, httplib::Response& response,
                                 const httplib::ContentReader& read) { serve_form(asked, read, response); });

        m_port = port == 0 ? m_http.bind_to_any_port(k_loopback) : m_http.bind_to_port(k_loopback, port) ? port : -1;
        if (m_port < 0)
            throw std::runtime_error(fmt::format("The local server cannot listen on {}:{}.", k_loopback, port));
        m_thread = std::jthread([this] { m_http.listen_after_bind(); });
        // stop() does nothing before this.
        while (!m_http.is_running()) std::this_thread::yield();
    }

    ~listener() {
        {
            const std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_wake.notify_all();
        m_http.stop();
    }

    int port() const { return m_port; }
    const server::identity& ids() const { return m_services.ids(); }

    std::mutex m_mutex;  ///< guards the members below; the game takes it every frame, so it is never held for long
    std::vector<text_message> m_messages;
    std::optional<date_time> m_clock;
    std::vector<server_fault> m_faults;
    std::map<std::string, int> m_request_counts;

private:
    /// Reads the form itself, because the library's own reader stops at a size that a save passes.
    void serve_form(const httplib::Request& asked, const httplib::ContentReader& read, httplib::Response& response) {
        std::string body;
        const auto take = [&](const char* bytes, std::size_t size) {
            return body.append(bytes, size).size() <= k_largest_request;
        };
        if (asked.is_multipart_form_data() || !read(take)) {
            response.status = std::max(response.status, 400);
            return;
        }
        httplib::Params fields;
        httplib::detail::parse_query_text(body, fields);
        serve(asked, fields, response);
    }

    void serve(const httplib::Request& asked, const httplib::Params& fields, httplib::Response& response) {
        std::unique_lock lock(m_mutex);
        ++m_request_counts[asked.path];
        if (const auto fault = take_fault(asked.path)) {
            if (fault->m_kind != server_fault::e_kind::stall) return misbehave(*fault, response);
            m_wake.wait_for(lock, std::chrono::milliseconds(fault->m_value), [&] { return m_closing; });
        }
        const date_time now = m_clock.value_or(date_time::from_unix_seconds(std::time(nullptr)));
        lock.unlock();

        if (asked.path.starts_with(k_content_path))
            return serve_file(asked.path.substr(k_content_path.size()), response);
        serve_call(
            asked,
            {{fields.begin(), fields.end()}, asked.get_header_value("tquid"), asked.get_header_value("tqtoken"), now},
            response);
    }

    void serve_call(const httplib::Request& asked, const server::request& decoded, httplib::Response& response) {
        const std::lock_guard one_at_a_time(m_services_mutex);
        if (const auto reply = m_services.answer(asked.method, asked.path, decoded)) {
            answer_json(response, *reply);
        } else {
            response.status = 404;
        }
        const std::lock_guard lock(m_mutex);
        std::ranges::move(m_services.take_messages(), std::back_inserter(m_messages));
    }

    void serve_file(const std::string& name, httplib::Response& response) const {
        for (const auto& folder : m_content_folders) {
            const auto bytes = is_contained_path(name) ? read_file(folder / name) : std::nullopt;
            if (bytes) return response.set_content(*bytes, "application/octet-stream");
        }
        response.status = 404;
    }

    std::optional<server_fault> take_fault(const std::string& path) {
        for (server_fault& fault : m_faults) {
            if (fault.m_times == 0 || path.find(fault.m_path) == std::string::npos) continue;
            if (fault.m_times > 0) --fault.m_times;
            return fault;
        }
        return std::nullopt;
    }

    static void misbehave(const server_fault& fault, httplib::Response& response) {
        using enum server_fault::e_kind;
        if (fault.m_kind == http_error) response.status = fault.m_value;
        if (fault.m_kind == status) answer_json(response, {{"status", fault.m_value}, {"data", json::object()}});
        if (fault.m_kind == verdict) answer_json(response, {{"status", 0}, {"data", {{"status", fault.m_value}}}});
        if (fault.m_kind == nonsense) response.set_content("<<< out to lunch {", "text/plain");
        if (fault.m_kind == cut_off) {
            response.set_content_provider(1, "text/plain",
                                          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        }
    }

    std::mutex m_services_mutex;
    server::services m_services;
    std::array<std::filesystem::path, 2> m_content_folders;
    std::condition_variable m_wake;
    bool m_closing = false;
    int m_port = 0;
    httplib::Server m_http;
    std::jthread m_thread;
};

local_server::local_server(const std::filesystem::path& folder, const std::filesystem::path& content_folder, int port)
    : m_listener(std::make_unique<listener>(folder, content_folder, port)) {}

local_server::~local_server() = default;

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

void local_server::set_clock(date_time utc) {
    const std::lock_guard lock(m_listener->m_mutex);
    m_listener->m_clock = utc;
}

void local_server::add_fault(server_fault fault) {
    const std::lock_guard lock(m_listener->m_mutex);
    m_listener->m_faults.push_back(std::move(fault));
}

void local_server::clear_faults() {
    const std::lock_guard lock(m_listener->m_mutex);
    m_listener->m_faults.clear();
}

int local_server::request_count(std::string_view path) const {
    const std::lock_guard lock(m_listener->m_mutex);
    int count = 0;
    for (const auto& [asked, times] : m_listener->m_request_counts)
        count += asked.find(path) == std::string::npos ? 0 : times;
    return count;
}

}  // namespace dw
