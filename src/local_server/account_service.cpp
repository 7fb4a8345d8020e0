// The account server: one session and one cloud save for each account.

#include "local_server/services.h"
#include "platform/formats/text.h"
#include "platform/store/secrets.h"

namespace dw::server {

json services::account_login(const request& asked) {
    const std::string& account = asked.id("uid", e_status::wrong_credentials);
    const std::string expected = look_up("SELECT sdk_token FROM account WHERE id = ?", {account}).value_or("");
    refuse_unless(secrets_equal(expected, hash_token(asked["token"])), e_status::wrong_credentials);

    const std::string token = secure_random_hex(32);
    m_database.query("UPDATE account SET login_token = ? WHERE id = ?", {hash_token(token), account});
    return {{"login_uid", to_int(account)}, {"login_token", token}, {"storage_code", storage_code(account)}};
}

void services::check_session(const request& asked) {
    refuse_unless(is_id(asked.m_login_uid), e_status::logged_in_elsewhere);
    const std::string expected =
        look_up("SELECT login_token FROM account WHERE id = ?", {asked.m_login_uid}).value_or("");
    refuse_unless(secrets_equal(expected, hash_token(asked.m_login_token)), e_status::logged_in_elsewhere);
}

std::int64_t services::storage_code(const std::string& account) {
    return to_long(look_up("SELECT code FROM save WHERE account = ?", {account}).value_or("0"));
}

json services::download_save(const request& asked) {
    check_session(asked);
    return {{"data", look_up("SELECT data FROM save WHERE account = ?", {asked.m_login_uid}).value_or("")},
            {"link", storage_code(asked.m_login_uid)}};
}

json services::upload_save(const request& asked) {
    // Its checksum was checked beside other requests, before it came to the store.
    check_session(asked);
    m_database.query("REPLACE INTO save (account, data) VALUES (?, ?)", {asked.m_login_uid, asked["data"]});
    return {{"storage_code", storage_code(asked.m_login_uid)}};
}

json services::delete_save(const request& asked) {
    check_session(asked);
    m_database.query("DELETE FROM save WHERE account = ?", {asked.m_login_uid});
    // The session ends too, so that an upload still on its way cannot bring the save back.
    m_database.query("UPDATE account SET login_token = NULL WHERE id = ?", {asked.m_login_uid});
    return json::object();
}

}  // namespace dw::server
