// The SDK server: accounts, the credentials that lead to them, and orders.

#include "local_server/services.h"
#include "platform/formats/text.h"
#include "platform/store/secrets.h"

namespace dw::server {
namespace {

const std::string k_guest = "youke";
const std::string k_phone = "tesvan";
const std::string k_google = "google";

/// The reader refuses nesting deeper than any credentials have, so a hostile text is never walked.
json credentials_of(const request& asked) {
    std::optional<json> credentials = parse_json(asked["authdata"]);
    refuse_unless(credentials && credentials->is_object(), e_status::wrong_credentials);
    return *std::move(credentials);
}

}  // namespace

std::string services::create_account(const std::string& platform, const std::string& name, const std::string& secret) {
    std::string account = look_up("INSERT INTO account DEFAULT VALUES RETURNING id", {}).value();
    m_database.query("INSERT INTO credential VALUES (?, ?, ?, ?)", {platform, name, secret, account});
    return account;
}

json services::create_guest(const request&) {
    const std::string name = "guest" + secure_random_hex(12);
    const std::string password = secure_random_hex(32);
    const std::string secret = hash_password(password, name);
    in_store([&] {
        create_account(k_guest, name, secret);
        return json();
    });
    return {{"username", name}, {"password", password}};
}

/// `secret` is what the store keeps of `proof`.
std::string services::authenticate(const std::string& platform, const std::string& name, const std::string& proof,
                                   const std::string& secret) {
    // A phone account's token belongs to the user server, so no secret of it is kept here.
    if (platform == k_phone) refuse_unless(is_user_token(name, proof), e_status::wrong_credentials);
    const auto known =
        m_database.query("SELECT secret, account FROM credential WHERE platform = ? AND name = ?", {platform, name});
    if (known.empty()) {
        // There is no sign-in service to ask, so the first token that comes with an address is taken as its own.
        refuse_unless(platform == k_phone || platform == k_google, e_status::wrong_credentials);
        return create_account(platform, name, secret);
    }
    refuse_unless(secrets_equal(known[0][0], secret), e_status::wrong_credentials);
    return known[0][1];
}

// A password's digest is slow on purpose, so it is worked out beside other requests rather than under the store's lock,
// and an address that keeps failing waits its turn unheard.
json services::sdk_login(const request& asked) {
    const std::string& platform = asked["platform"];
    const json credentials = credentials_of(asked);
    const std::string name = json_string(credentials, platform == k_guest   ? "username"
                                                      : platform == k_phone ? "uid"
                                                                            : "email");
    const std::string proof = json_string(credentials, platform == k_guest ? "password" : "token");
    refuse_unless(!name.empty() && !proof.empty(), e_status::wrong_credentials);

    std::optional<login_throttle::attempt> attempt = m_logins.try_now(asked.m_caller);
    refuse_unless(attempt.has_value(), e_status::too_busy);
    const std::string secret = platform == k_phone ? "" : hash_password(proof, name);
    json reply = in_store([&] {
        const std::string account = authenticate(platform, name, proof, secret);
        const std::string token = secure_random_hex(32);
        m_database.query("UPDATE account SET sdk_token = ? WHERE id = ?", {hash_token(token), account});
        return json{{"uid", to_int(account)}, {"token", token}};
    });
    attempt->succeeded();
    return reply;
}

void services::check_sdk_session(const std::string& account, const std::string& token) {
    refuse_unless(is_id(account), e_status::wrong_credentials);
    const auto expected = look_up("SELECT sdk_token FROM account WHERE id = ?", {account});
    refuse_unless(expected && secrets_equal(*expected, hash_token(token)), e_status::wrong_credentials);
}

// Proving the phone is not enough: the account must be the caller's too, or a stranger could take over any guest.
json services::bind_phone(const request& asked) {
    check_sdk_session(asked["uid"], asked["token"]);
    const json credentials = credentials_of(asked);
    const std::string user = json_string(credentials, "uid");
    refuse_unless(asked["platform"] == k_phone && is_user_token(user, json_string(credentials, "token")),
                  e_status::wrong_credentials);
    const auto platforms = m_database.query("SELECT platform, name FROM credential WHERE account = ?", {asked["uid"]});
    const auto is_other_owner = [&](const database::row& each) { return each[0] != k_guest && each[1] != user; };
    refuse_unless(!platforms.empty() && std::ranges::none_of(platforms, is_other_owner), e_status::wrong_credentials);

    // A number that already has an account keeps it: that is how a player finds an old cloud save again.
    m_database.query("INSERT OR IGNORE INTO credential VALUES (?, ?, '', ?)", {k_phone, user, asked["uid"]});
    return json::object();
}

json services::create_order(const request& asked) {
    refuse_unless(asked["type"] == "googlepay", e_status::unknown_payment_type);
    refuse_unless(parse_int(asked["price"]) > 0 && !asked["productid"].empty(), e_status::bad_payment_fields);
    check_sdk_session(asked["uid"], asked["token"]);

    const auto order = look_up("INSERT INTO purchase (account, product, price) VALUES (?, ?, ?) RETURNING id",
                               {asked["uid"], asked["productid"], asked["price"]});
    return {{"orderid", to_long(order.value())}, {"extra", ""}};
}

}  // namespace dw::server
