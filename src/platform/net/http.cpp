/*
 * Request builders fill a plain struct, and the setters return a reference so that calls chain.
 * `send` starts a transfer and suspends its task until that transfer is marked done, so other work
 * goes on meanwhile.
 */
#include "platform/net/http.h"

#include "platform/formats/encoding.h"

namespace dw {

std::string encode_form(const http_fields& fields) {
    std::string text;
    for (const auto& [name, value] : fields)
        text += (text.empty() ? "" : "&") + url_encode(name) + "=" + url_encode(value);
    return text;
}

http_request http_request::get(std::string url, const http_fields& query) {
    // The fields follow a new `?`, so a URL passed with fields must not already hold a query.
    return {.m_url = query.empty() ? std::move(url) : url + "?" + encode_form(query)};
}

http_request http_request::post(std::string url, const http_fields& form) {
    return http_request{.m_method = e_method::post, .m_url = std::move(url), .m_body = encode_form(form)}.as_form();
}

http_request& http_request::header(std::string name, std::string value) {
    // Names are compared exactly, upper and lower case included, so a header is replaced only
    // under the same spelling.
    std::erase_if(m_headers, [&](const auto& each) { return each.first == name; });
    m_headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

http_request& http_request::as_form() { return header("Content-Type", "application/x-www-form-urlencoded"); }

http_request& http_request::up_to(std::size_t bytes) {
    m_largest_reply = bytes;
    return *this;
}

http_request& http_request::within(double seconds) {
    m_deadline_seconds = seconds;
    return *this;
}

task<http_response> http_client::send(http_request request) {
    const auto transfer = start(request);
    co_await until([&] { return transfer->m_done; });
    co_return transfer->m_response;
}

}  // namespace dw
