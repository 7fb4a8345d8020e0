#include "local_server/protocol.h"

#include "platform/formats/encoding.h"
#include "platform/formats/text.h"
#include "platform/store/secrets.h"

namespace dw::server {

const std::string& request::operator[](const std::string& name) const {
    refuse_unless(m_fields.contains(name), e_status::bad_request);
    return m_fields.at(name);
}

void request::check_signature(const std::string& key, e_status status) const {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : m_fields) {
        if (name != "sign" && name != "isIdentify") pairs.push_back(fmt::format("{}={}", name, value));
    }
    refuse_unless(m_fields.contains("sign") && secrets_equal(m_fields.at("sign"), md5_hex(join(pairs, "&") + key)),
                  status);
}

}  // namespace dw::server
