#pragma once

#include <list>

#include "platform/net/http.h"

namespace dw {

/// HTTP and HTTPS over libcurl, on the main thread. Certificates are verified.
class curl_client : public http_client {
public:
    curl_client();
    ~curl_client() override;

    std::shared_ptr<const http_transfer> start(const http_request& request) override;
    int pending() const override;
    void wait(double seconds) override;

private:
    class exchange;

    void advance();

    void* m_multi;
    std::list<exchange> m_exchanges;
};

}  // namespace dw
