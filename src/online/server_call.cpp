/*
 * Sends requests to the account-side servers and turns each reply into an outcome that decides
 * whether to try again. call_server builds and sends the request, then judge parses the body into
 * a server_reply and passes its data to the caller's function. A reader that throws format_error
 * on the way makes the attempt fail instead of ending the loop. Login data is read from, and new
 * credentials are written to, the shared profile.
 */
#include "online/server_call.h"

#include "core/data/game_data.h"
#include "online/network_overlay.h"
#include "platform/formats/encoding.h"
#include "platform/formats/json.h"
#include "player/player.h"

namespace dw {
namespace {

/// The version list, the terms and the notice are a few lines of markup each.
constexpr std::size_t k_largest_text_file = 256u << 10;

/// The query is left out: it may hold a token.
std::string_view endpoint_of(const http_request& request) {
    return std::string_view(request.m_url).substr(0, request.m_url.find('?'));
}

e_attempt judge(const server_call& call, const http_request& request, const http_response& response) {
    const auto failed = [&](std::string_view why) {
        log_warning("{}: {}", endpoint_of(request), why);
        return e_attempt::failed;
    };
    if (!response.ok()) return failed(response.m_error);
    const auto reply = server_reply::parse(response.m_body, request.m_largest_reply);
    if (!reply) return failed("the reply is not the expected JSON");
    if (reply->status() != 0) {
        return call.m_judge ? call.m_judge(reply->status()) : failed(fmt::format("status {}", reply->status()));
    }
    // Only format_error becomes a failed attempt; other exceptions pass through. Whatever m_accept
    // changed before throwing stays changed, so it has to read all the members it needs before it
    // writes any.
    try {
        if (call.m_accept) call.m_accept(*reply);
        return e_attempt::succeeded;
    } catch (const format_error& error) {
        return failed(error.what());
    }
}

template <class T>
T require(const std::optional<T>& value, const std::string& name) {
    if (!value) throw format_error(fmt::format("the reply's \"{}\" is not a number that fits", name));
    return *value;
}

}  // namespace

// With the fields b=2 and a=1 and the key K, the hashed text is "a=1&b=2K", while the fields
// themselves stay in the order b, a. A caller that places the signature itself must insert
// k_sign_here unchanged, because the final search compares the name and the value.
http_fields with_signature(http_fields fields, const std::string& key) {
    std::map<std::string, std::string> by_name(fields.begin(), fields.end());
    if (by_name.erase(k_sign_here.first) == 0) fields.push_back(k_sign_here);
    std::string text;
    for (const auto& [name, value] : by_name) text += fmt::format("{}{}={}", text.empty() ? "" : "&", name, value);
    std::ranges::find(fields, k_sign_here)->second = md5_hex(text + key);
    return fields;
}

http_request storage_request(const std::string& operation) {
    return http_request::post(config().url_account() + "/v2/account/op/storage/" + operation)
        .header("tqtoken", profile().m_login_token)
        .header("tquid", std::to_string(profile().m_login_uid));
}

std::optional<server_reply> server_reply::parse(std::string_view body, std::size_t largest) {
    if (body.size() > largest) return std::nullopt;
    const auto root = parse_json(body);
    const auto status = root ? parse_int(json_string(*root, "status")) : std::nullopt;
    if (!status) return std::nullopt;
    server_reply reply;
    reply.m_status = *status;
    // A reply whose data is not an object is still valid and merely has no members, so a call that
    // needs none can succeed on its status alone.
    const json& data = json_member(*root, "data");
    if (data.is_object()) {
        for (const auto& [name, value] : data.items()) reply.m_data.emplace(name, json_as_text(value));
    }
    return reply;
}

const std::string& server_reply::text(const std::string& name) const {
    if (!has(name)) throw format_error(fmt::format("the reply lacks \"{}\"", name));
    return m_data.at(name);
}

int server_reply::integer(const std::string& name) const { return require(parse_int(text(name)), name); }
std::int64_t server_reply::long_integer(const std::string& name) const { return require(parse_long(text(name)), name); }

void adopt_credentials(const server_reply& reply, const std::string& name, const std::string& secret) {
    // Both texts are fetched before either profile field is assigned, so a missing second member
    // throws while the old pair is still whole.
    std::tie(profile().m_uid, profile().m_password) = std::pair(reply.text(name), reply.text(secret));
}

// The call is taken by value so that its functions live in the coroutine's frame across the waits.
// A refused attempt ends the loop at once and returns false without the error tip.
task<bool> call_server(server_call call) {
    for (int attempt = 0; attempt < config().m_connect_times; ++attempt) {
        network_overlay::withdraw_offer();
        const http_request request = call.m_build();
        const http_response response = co_await use<http_client>().send(request);
        game().ui_loading(true);

        e_attempt outcome = judge(call, request, response);
        // The further step runs only after the reply was accepted. If it returns false, the next
        // pass repeats the whole request, m_accept included.
        if (outcome == e_attempt::succeeded && call.m_then) {
            const bool went_on = co_await call.m_then();
            if (!went_on) outcome = e_attempt::failed;
        }
        if (outcome != e_attempt::failed) {
            game().ui_loading(false);
            co_return outcome == e_attempt::succeeded;
        }
    }
    if (call.m_error) game().show_error_tip(*call.m_error);
    network_overlay::offer_close();
    co_return false;
}

task<http_response> download(std::string url) {
    return use<http_client>().send(http_request::get(std::move(url)).up_to(k_largest_text_file));
}

}  // namespace dw
