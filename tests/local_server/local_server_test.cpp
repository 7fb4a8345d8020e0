/*
 * Runs a real local_server on a loopback port and checks what it accepts, refuses and keeps,
 * through the game's own HTTP client and through raw sockets that misbehave on purpose. The
 * fixture starts the server on a temporary folder and takes keys and URLs from the settings that
 * server hands out. Requests pass through layers: post adds the time and signs, ask parses the
 * reply, send drives the client. Account helpers build on these, each feeding the tokens of one
 * reply into the next request. The load tests run threads beside an ordinary caller and judge the
 * server by how that caller fares.
 */
#include "local_server/local_server.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <limits>
#include <thread>

#include "core/data/environment_settings.h"
#include "online/server_call.h"
#include "platform/formats/encoding.h"
#include "platform/formats/files.h"
#include "platform/formats/json.h"
#include "platform/net/curl_client.h"
#include "platform/scene/engine.h"
#include "support/temp_folder.h"

namespace dw {
namespace {

// The fixture sets the server's clock to this moment and post stamps requests with it, so whether
// a signed request is fresh does not depend on the machine's date.
const date_time k_now(2026, 5, 1, 12);
const std::int64_t k_now_seconds = k_now.unix_seconds();

/// A caller that sends its request a byte at a time, until the server hangs up.
class trickler {
public:
    // The thread starts here and works on its own. Each byte is followed by a wait of up to 200
    // ms, so a request of 62 bytes takes about 12.4 s if the server lets it run to the end.
    trickler(int port, std::string request) {
        m_thread = std::jthread([this, port, request = std::move(request)](std::stop_token stop) {
            const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in where{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
            inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
            connect(socket, reinterpret_cast<const sockaddr*>(&where), sizeof where);
            const auto start = std::chrono::steady_clock::now();
            for (std::size_t sent = 0; !stop.stop_requested() && sent < request.size(); ++sent) {
                // MSG_NOSIGNAL turns a write to a closed connection into an error return; without
                // it the SIGPIPE would end the whole test program.
                if (send(socket, &request[sent], 1, MSG_NOSIGNAL) != 1) break;
                // The poll is both the pause between bytes and the watch for the server: a hang-up
                // makes the socket readable just as an answer does, and either ends the trickle
                // early.
                pollfd polled{socket, POLLIN, 0};
                if (poll(&polled, 1, 200) > 0) break;  // the server hung up, or answered
            }
            // Written by the thread before it ends and read only after the join, so the plain
            // double needs no lock.
            m_held_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            close(socket);
        });
    }

    /// How long the server listened to it.
    double held_seconds() {
        // The join waits for the trickle to finish and makes the thread unjoinable, so this may be
        // called only once for each trickler; a second join would throw.
        m_thread.join();
        return m_held_seconds;
    }

private:
    // Declared before the thread, so that it is initialised before the thread can write to it and
    // is still there when the thread is joined on destruction.
    double m_held_seconds = 0;
    std::jthread m_thread;
};

/// From `from`, any address of the loopback.
int connect_to(int port, const char* from = "127.0.0.1") {
    // The caller owns the returned descriptor and must close it. On failure the socket is closed
    // here and -1 comes back, which callers test for or pass on.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the system pick a free one; only the source address is
    // fixed, since the tests use it to appear as different callers.
    sockaddr_in source{.sin_family = AF_INET};
    inet_pton(AF_INET, from, &source.sin_addr);
    sockaddr_in where{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&source), sizeof source) == 0 &&
        connect(socket, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0)
        return socket;
    close(socket);
    return -1;
}

/// Reads until the server hangs up.
std::string read_all(int socket) {
    // There is no time limit: it returns when recv gives 0 for an orderly close or a negative
    // value for an error, so it relies on the server to end the connection. After an error, what
    // was heard until then is still returned.
    std::string heard;
    char buffer[64u << 10];
    for (ssize_t got; (got = recv(socket, buffer, sizeof buffer, 0)) > 0;) heard.append(buffer, got);
    return heard;
}

/// Sends the bytes on a new connection and returns all that comes back before the server hangs up.
std::string exchange(int port, const std::string& bytes, const char* from = "127.0.0.1") {
    // An empty string means that no connection was made or that nothing was heard, so tests that
    // match the start of an answer fail in both cases.
    const int socket = connect_to(port, from);
    if (socket < 0) return "";
    // A refusal may come before all is sent; it is read all the same.
    for (std::size_t sent = 0; sent < bytes.size();) {
        // send may take only part of the bytes, so the loop moves on by what went. For 3 MiB it
        // usually takes several turns, and a server that refuses midway makes it fail, which ends
        // the loop but not the exchange.
        const ssize_t went = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (went <= 0) break;
        sent += static_cast<std::size_t>(went);
    }
    std::string heard = read_all(socket);
    close(socket);
    return heard;
}

// Builds the raw text of a request for exchange. It does not sign: fields that need a signature
// must already have passed through with_signature. The length is that of the encoded body, in
// bytes.
std::string form_post(const std::string& path, const http_fields& fields) {
    const std::string body = encode_form(fields);
    return fmt::format(
        "POST {} HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\n{}", path,
        body.size(), body);
}

/// How a normal caller fared beside a crowd or a storm: each answer's time, and the refusals.
struct caller_record {
    // Refusals are kept apart so that a quick refusal cannot improve the times of the answers.
    void add(double seconds, bool answered) { (answered ? m_seconds : m_refused_seconds).push_back(seconds); }
    double worst() const { return m_seconds.empty() ? 0 : *std::ranges::max_element(m_seconds); }
    // Not const, because nth_element reorders m_seconds; the order of asking is lost afterwards.
    // For an even count it gives the upper of the two middle values: of 1, 2, 3 and 4 it returns
    // index 2, which is 3.
    double median() {
        if (m_seconds.empty()) return 0;
        std::ranges::nth_element(m_seconds, m_seconds.begin() + m_seconds.size() / 2);
        return m_seconds[m_seconds.size() / 2];
    }
    std::string summary() {
        return fmt::format("{} answered (median {:.3f} s, worst {:.3f} s), {} refused", m_seconds.size(), median(),
                           worst(), m_refused_seconds.size());
    }

    std::vector<double> m_seconds;
    std::vector<double> m_refused_seconds;
};

/// The game's HTTP client and signing against the server's own checks, over a real socket.
struct local_server_test : testing::Test {
    // Every test gets its own fixture, and with it a fresh folder and server; a test calls restart
    // itself only to see what outlives the server.
    local_server_test() { restart(); }

    void restart() {
        // The old server must be gone before the new one is built on the same folders. With the
        // assignment below alone, make_unique would run first and both would exist at once.
        m_server = nullptr;
        m_server = std::make_unique<local_server>(m_folder / "server", m_folder / "public");
        m_server->set_clock(k_now);
        // Read again after each start, since the settings come from the running server; the tests
        // take their keys from here rather than from constants.
        m_settings = parse_environment_settings(m_server->client_settings());
    }

    std::string url(const std::string& path) const { return m_server->base_url() + path; }
    // Takes the digits after the last colon of the base URL, so one that ends in :8080 gives 8080.
    // The raw-socket helpers need the number alone.
    int port() const { return std::stoi(m_server->base_url().substr(m_server->base_url().rfind(':') + 1)); }

    // Within the fixture this name hides the socket function, which is why the tests that write to
    // a raw socket spell it ::send.
    http_response send(const http_request& request) {
        const auto transfer = m_client.start(request);
        m_client.wait(20);
        return transfer->m_response;
    }

    // For requests that must bring a readable reply: when the body does not parse, value() throws
    // and the test fails. Requests that may be turned away at the HTTP level go through send or
    // status_of instead.
    server_reply ask(const http_request& request) {
        return server_reply::parse(send(request).m_body, request.m_largest_reply).value();
    }

    /// The reply's status, or the HTTP status of a request refused before it was read.
    int status_of(const http_request& request) {
        const http_response response = send(request);
        const auto reply = server_reply::parse(response.m_body);
        return reply ? reply->status() : response.m_status;
    }

    /// Signed as the game signs, and sent at the server's time unless the fields say otherwise.
    server_reply post(const std::string& path, http_fields fields, const std::string& key) {
        // The time is added before signing, because the signature covers it. A test that gives its
        // own time, even a senseless one, keeps it.
        if (std::ranges::find(fields, "time", &http_fields::value_type::first) == fields.end())
            fields.emplace_back("time", std::to_string(k_now_seconds));
        return ask(http_request::post(url(path), with_signature(fields, key)));
    }

    /// Asks for a file again and again until `seconds` have passed, as a player beside the trouble would.
    caller_record ask_for_a_file_for(double seconds) {
        // The file's exact content doubles as the check: an answer counts only if the status is
        // good and the body is whole, and anything else goes among the refusals.
        write_file(m_folder / "public/notice.xml", "<root/>");
        caller_record record;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // One request at a time, with 100 ms between them, so 8 seconds give at most about 80
        // asks. The end is checked only before a request, so the last may run past it.
        while (std::chrono::steady_clock::now() < end) {
            const auto start = std::chrono::steady_clock::now();
            const http_response response = send(http_request::get(url("/content/notice.xml")));
            record.add(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                       response.ok() && response.m_body == "<root/>");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return record;
    }

    /// A crowd from this many addresses beside a caller from another, who must be answered all along.
    void crowd_from(int addresses);

    // The credentials travel as JSON text inside a single form field, so they are encoded twice
    // and signed as the raw JSON text.
    server_reply sdk_login(const std::string& platform, const json& credentials) {
        return post("/v2/sdk/login", {{"platform", platform}, {"authdata", json_text(credentials)}},
                    m_settings.m_identity.m_app_key);
    }

    server_reply sdk_login(const std::string& token) {
        // The address holds a non-ASCII letter, a blank and the characters that separate or encode
        // form fields, so each login by token also checks that client and server agree on encoding
        // and signing.
        return sdk_login("google", {{"token", token}, {"email", "灯 +&=@localhost"}});
    }

    /// A new guest account, logged in at the SDK server.
    server_reply guest() {
        // The server chooses the name and password, so each call makes another account. The reply
        // returned is that of the login, whose uid and token the other helpers need.
        const server_reply made =
            post("/v2/sdk/create/youke", {{"platform", "youke"}}, m_settings.m_identity.m_app_key);
        return sdk_login("youke", {{"username", made.text("username")}, {"password", made.text("password")}});
    }

    /// A phone account of the user server, proved by its SMS code.
    server_reply phone_user(const std::string& phone) {
        const std::string& key = m_settings.m_identity.m_user_key;
        EXPECT_EQ(post("/v2/user/sms", {{"phone", phone}}, key).status(), 0);
        // Takes the first message waiting, so no other code may be pending when this is called.
        // Codes are read from the server object, as no SMS really goes out.
        const std::string code = m_server->take_messages().at(0).m_code;
        return post("/v2/user/createlogin/phone", {{"phone", phone}, {"code", code}}, key);
    }

    // The user is the phone account, proved by its own uid and token in authdata; account and
    // token name the SDK account it is to be tied to. Both proofs are needed, and the tests vary
    // the second.
    int bind(const server_reply& user, const std::string& account, const std::string& token) {
        const std::string credentials = json_text({{"uid", user.text("uid")}, {"token", user.text("token")}});
        return post("/v2/sdk/bind",
                    {{"authdata", credentials}, {"platform", "tesvan"}, {"uid", account}, {"token", token}},
                    m_settings.m_identity.m_app_key)
            .status();
    }

    // Two steps: the SDK login yields a uid and token, and the account login trades them for a
    // session with login_uid and login_token. The SDK token is fixed, so repeated calls reach the
    // same account and the newest session replaces the one before.
    server_reply log_in() {
        const server_reply sdk = sdk_login("secret-token");
        return ask(
            http_request::get(url("/v2/account/login"), {{"token", sdk.text("token")}, {"uid", sdk.text("uid")}}));
    }

    // The session goes into headers and not into the form, and these requests are not signed. The
    // request is only built, so a test can change it or start several before it waits.
    http_request storage(const server_reply& session, const std::string& operation, const http_fields& fields = {}) {
        return http_request::post(url("/v2/account/op/storage/" + operation), fields)
            .header("tqtoken", session.text("login_token"))
            .header("tquid", session.text("login_uid"));
    }

    // The server compares the sum with the data it received, so a test that wants a mismatch
    // builds the request through storage itself.
    http_request upload(const server_reply& session, const std::string& data) {
        return storage(session, "upload", {{"data", data}, {"kind", "server"}, {"sum", md5_hex(data)}});
    }

    // Members are destroyed from last to first, so the server stops before the client, and the
    // folder that it writes to goes last.
    temp_folder m_folder;
    engine m_engine;
    curl_client m_client;
    std::unique_ptr<local_server> m_server;
    environment_settings m_settings;
};

// The signed text is sorted by name, so name comes before uid, and the key follows the last value
// with no separator: the double & is the end of the value 灯 & and then the separator. On the wire
// the fields keep their given order, and the signature stands where k_sign_here was.
TEST(signature, covers_raw_values_in_name_order_and_keeps_the_wire_order) {
    const http_fields fields = with_signature({{"uid", "7"}, k_sign_here, {"name", "灯 &"}}, "KEY");
    EXPECT_EQ(encode_form(fields), "uid=7&sign=" + md5_hex("name=灯 &&uid=7KEY") + "&name=%E7%81%AF%20%26");
}

TEST_F(local_server_test, keeps_keys_accounts_and_large_saves_across_restarts) {
    // Two million bytes become 2,666,668 characters of base64, among them the + and / that form
    // encoding must carry unharmed.
    const std::string save = base64_encode(secure_random_bytes(2'000'000));
    EXPECT_EQ(ask(upload(log_in(), save)).status(), 0);
    const std::string key = m_settings.m_identity.m_app_key;

    restart();
    EXPECT_EQ(m_settings.m_identity.m_app_key, key);
    const server_reply session = log_in();
    EXPECT_NE(session.long_integer("storage_code"), 0);
    // The client's limit on a reply is raised to the save plus room for the rest of the reply.
    // Comparing inside EXPECT_TRUE keeps millions of characters out of the log when it fails.
    EXPECT_TRUE(ask(storage(session, "download").up_to(save.size() + k_short_reply)).text("data") == save);
    // The raw token must not be found in the database file, although the login after the restart
    // shows that the server still recognises it.
    EXPECT_THAT(*read_file(m_folder / "server/server.db"), testing::Not(testing::HasSubstr("secret-token")));
}

TEST_F(local_server_test, the_last_of_many_uploads_wins) {
    const server_reply session = log_in();
    // Set before the uploads start, so that one of them is held back while the others go ahead.
    // All four are started before the wait, and the one started last must be what remains,
    // whatever the delay.
    m_server->add_fault({"upload", server_fault::e_kind::stall, 100, 1});
    for (const char* save : {"first", "second", "third", "last"}) m_client.start(upload(session, save));
    m_client.wait(20);
    EXPECT_EQ(ask(storage(session, "download")).text("data"), "last");
}

TEST_F(local_server_test, refuses_what_is_not_proved) {
    // Logged in first and then replaced by the second login to the same account, so its upload
    // must fail although its token was once good.
    const server_reply old_session = log_in();
    const server_reply session = log_in();
    EXPECT_EQ(ask(upload(old_session, "save")).status(), k_status_logged_in_elsewhere);
    EXPECT_NE(ask(storage(session, "upload", {{"data", "save"}, {"sum", md5_hex("other")}})).status(), 0);
    EXPECT_NE(sdk_login("guessed-token").status(), 0);
    EXPECT_NE(post("/v2/sdk/create/youke", {{"time", "1"}}, "wrong key").status(), 0);
    EXPECT_EQ(post("/v2/sdk/getorder", {{"time", "1"}}, "wrong key").status(), 20011);
    // 5 MiB is beyond what an upload may carry, while the save of about 2.7 MB in the restart test
    // is taken. The refusal is at the HTTP level, hence send and not ask.
    EXPECT_FALSE(send(upload(session, std::string(5 << 20, 'x'))).ok());
    EXPECT_EQ(send(http_request::get(url("/content/%2E%2E/server.db"))).m_status, 404);
    // The account is still empty, so none of the refused uploads left anything behind.
    EXPECT_EQ(ask(storage(session, "download")).text("data"), "");
}

TEST_F(local_server_test, an_sms_code_works_once_and_cannot_be_guessed_at_length) {
    const std::string& key = m_settings.m_identity.m_user_key;
    const auto send_code = [&](const char* phone) { return post("/v2/user/sms", {{"phone", phone}}, key).status(); };
    const auto redeem = [&](const char* phone, const std::string& code) {
        return post("/v2/user/createlogin/phone", {{"phone", phone}, {"code", code}}, key).status();
    };
    EXPECT_EQ(send_code("13800000001"), 0);
    // A second request for the same phone at once is turned down and sends nothing, which is why
    // two messages, not three, are waiting below.
    EXPECT_EQ(send_code("13800000001"), 10010);
    EXPECT_EQ(send_code("13800000002"), 0);
    const auto messages = m_server->take_messages();
    ASSERT_EQ(messages.size(), 2u);

    EXPECT_EQ(redeem("13800000001", messages[0].m_code), 0);
    // 10003 is the answer when no code is held for the phone: the successful login has used it up.
    EXPECT_EQ(redeem("13800000001", messages[0].m_code), 10003);
    // Each wrong guess is answered with 10002, and after five of them the code is dropped, so even
    // the right one then gets 10003 like a phone that never asked.
    for (int guess = 0; guess < 5; ++guess) EXPECT_EQ(redeem("13800000002", "guess"), 10002);
    EXPECT_EQ(redeem("13800000002", messages[1].m_code), 10003);
}

TEST_F(local_server_test, only_a_phone_number_is_sent_a_code) {
    const std::string& key = m_settings.m_identity.m_user_key;
    // One digit too few, one too many, a letter in the eleventh place, and a very long run of
    // digits. The size printed on failure tells them apart: 10, 12, 11 and 600.
    for (const std::string& phone :
         std::vector<std::string>{"1380000000", "138000000012", "1380000000x", std::string(600, '1')})
        EXPECT_EQ(post("/v2/user/sms", {{"phone", phone}}, key).status(), 1) << phone.size();
    EXPECT_TRUE(m_server->take_messages().empty());
}

TEST_F(local_server_test, a_phone_is_bound_only_to_the_callers_own_account) {
    // Two guest accounts and two phones: the stranger's token is genuine but for another account,
    // which is a harder case than an empty or invented one.
    const server_reply owner = guest();
    const server_reply stranger = guest();
    const server_reply strangers_phone = phone_user("13800000003");
    const std::string account = owner.text("uid");
    for (const std::string& token : {std::string(), std::string("guessed"), stranger.text("token")})
        EXPECT_NE(bind(strangers_phone, account, token), 0) << token;
    const auto login = [&](const server_reply& phone) {
        return sdk_login("tesvan", {{"uid", phone.text("uid")}, {"token", phone.text("token")}}).text("uid");
    };
    // After the refused attempts the stranger's phone still leads to an account other than the
    // owner's; a status alone would not show that nothing was bound.
    EXPECT_NE(login(strangers_phone), account);

    const server_reply owners_phone = phone_user("13800000004");
    EXPECT_EQ(bind(owners_phone, account, owner.text("token")), 0);
    EXPECT_EQ(login(owners_phone), account);
}

// The device id is no secret, so the record of a person's birthday belongs to the account that proved it.
TEST_F(local_server_test, an_identity_record_is_reached_only_with_its_own_session) {
    const server_reply owner = guest();
    const server_reply stranger = guest();
    // Both callers send the same device id as uid; only account and token differ, so the
    // differences in the answers come from the session.
    const auto ask_identity = [&](const std::string& path, const server_reply& as, const std::string& token,
                                  http_fields more = {}) {
        http_fields fields = {{"appid", m_settings.m_identity.m_app_id},
                              {"channelid", m_settings.m_taptap.m_channel_id},
                              {"uid", "device-of-the-owner"},
                              {"account", as.text("uid")},
                              {"token", token}};
        fields.insert(fields.end(), more.begin(), more.end());
        return ask(http_request::post(url(path), with_signature(fields, m_settings.m_identity_check_key)));
    };
    const auto submit = [&](const server_reply& as, const std::string& token, const std::string& number) {
        return ask_identity("/auth/check/id_card", as, token, {{"idNum", number}, {"name", "Wick"}});
    };
    // Gives the birth date, or the status as text when there is no record to show, so one
    // comparison covers both outcomes.
    const auto birth_seen_by = [&](const server_reply& as) {
        const server_reply seen = ask_identity("/auth/check/auth_login", as, as.text("token"));
        return seen.status() == 0 ? seen.text("birth") : std::to_string(seen.status());
    };

    // Digits seven to fourteen of the number are the birth date: 110101 19900101 0000 gives
    // 19900101.
    EXPECT_EQ(submit(owner, owner.text("token"), "110101199001010000").text("birth"), "19900101");
    EXPECT_EQ(birth_seen_by(owner), "19900101");
    // 40001 here means that the stranger has no record, although the owner has one for the same
    // device id.
    EXPECT_EQ(birth_seen_by(stranger), "40001");
    for (const std::string& token : {std::string(), std::string("guessed"), stranger.text("token")})
        EXPECT_NE(submit(owner, token, "110101201801010000").status(), 0) << token;
    // A stranger's own record of the same device leaves the owner's as it was.
    EXPECT_EQ(submit(stranger, stranger.text("token"), "110101201801010000").text("birth"), "20180101");
    // The refused and the stranger's submissions all used a 2018 date, so an overwritten record
    // would show up here as 20180101.
    EXPECT_EQ(birth_seen_by(owner), "19900101");
    EXPECT_EQ(birth_seen_by(stranger), "20180101");
}

TEST_F(local_server_test, a_signed_request_is_taken_only_near_its_time) {
    const std::string& key = m_settings.m_identity.m_app_key;
    const auto create_at = [&](std::int64_t time) {
        return post("/v2/sdk/create/youke", {{"platform", "youke"}, {"time", std::to_string(time)}}, key).status();
    };
    // The largest and smallest 64-bit values are tried too, because a plain difference between
    // them and the present could overflow and seem close.
    constexpr auto k_ends = std::numeric_limits<std::int64_t>::max();
    for (const std::int64_t time : {std::int64_t{1}, k_now_seconds - 600, k_now_seconds + 600, k_ends, -k_ends - 1})
        EXPECT_EQ(create_at(time), 3) << time;
    // 200 seconds either way are accepted and 600 are not; the test leaves the exact limit between
    // them open.
    EXPECT_EQ(create_at(k_now_seconds - 200), 0);
    EXPECT_EQ(create_at(k_now_seconds + 200), 0);
    EXPECT_NE(post("/v2/sdk/create/youke", {{"platform", "youke"}, {"time", "soon"}}, key).status(), 0);
}

TEST_F(local_server_test, an_order_needs_its_accounts_session) {
    const server_reply buyer = guest();
    const server_reply other = guest();
    // The buyer's uid and the signature are right in each call, so only the session token can
    // decide the outcome.
    const auto order = [&](const std::string& token) {
        return post("/v2/sdk/getorder",
                    {{"price", "600"},
                     {"productid", "gift"},
                     {"type", "googlepay"},
                     {"uid", buyer.text("uid")},
                     {"token", token}},
                    m_settings.m_identity.m_pay_key);
    };
    EXPECT_NE(order(other.text("token")).status(), 0);
    EXPECT_NE(order("").status(), 0);
    const server_reply made = order(buyer.text("token"));
    EXPECT_EQ(made.status(), 0);
    EXPECT_GT(made.long_integer("orderid"), 0);
}

TEST_F(local_server_test, slow_callers_hold_up_nobody_for_long) {
    // The time limits below depend on this value: 0.3 s of waiting and at most 1.5 s for the
    // answer end before the 2 s at which the server would drop the slow callers. The ordinary
    // caller must therefore be served while they are all still there.
    m_server->set_request_deadline(std::chrono::seconds(2));
    const int port = std::stoi(m_server->base_url().substr(m_server->base_url().rfind(':') + 1));
    // Promises a body of 60 bytes. Callers with an even number send the head alone and never
    // deliver the body; the others would send all of it, far too slowly.
    const std::string head = "POST /v2/user/sms HTTP/1.1\r\nHost: here\r\nContent-Length: 60\r\n\r\n";
    std::vector<std::unique_ptr<trickler>> slow;
    // Many more than there are workers.
    for (int each = 0; each < 24; ++each)
        slow.push_back(std::make_unique<trickler>(port, each % 2 ? head + std::string(60, 'x') : head));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(post("/v2/user/sms", {{"phone", "13800000005"}}, m_settings.m_identity.m_user_key).status(), 0);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.5);
    // The margin over the 2 s deadline allows for a busy machine, yet is well below the 12.4 s
    // that the head alone takes to trickle out.
    for (auto& each : slow) EXPECT_LT(each->held_seconds(), 5);
}

// Those connected keep their places, and a newcomer is refused while there is none; but a caller that falls silent in
// the middle of its request soon makes way.
TEST_F(local_server_test, a_crowd_of_idle_callers_keeps_out_nobody_for_long) {
    const int port = std::stoi(m_server->base_url().substr(m_server->base_url().rfind(':') + 1));
    std::vector<int> crowd;
    // The sockets stay open and unread until the end of the test. A connect succeeds once the
    // system has queued the connection, so the assertion does not say that the server has given
    // each one a place.
    for (int each = 0; each < 700; ++each) {
        crowd.push_back(::socket(AF_INET, SOCK_STREAM, 0));
        sockaddr_in where{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
        ASSERT_EQ(connect(crowd.back(), reinterpret_cast<const sockaddr*>(&where), sizeof where), 0);
        // Half of them ask, and then never read the answer.
        if (each % 2) ::send(crowd.back(), "GET /v2/nothing HTTP/1.1\r\n\r\n", 28, MSG_NOSIGNAL);
    }
    // Long enough for the server to let go of callers that have fallen silent; asked at once, the
    // newcomer could be refused.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(post("/v2/user/sms", {{"phone", "13800000006"}}, m_settings.m_identity.m_user_key).status(), 0);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.5);
    for (const int each : crowd) close(each);
}

// Each tiny field would take many times its size to hold, so a body of countless ones is refused unread.
TEST_F(local_server_test, takes_only_as_many_fields_as_a_request_has) {
    const std::string& key = m_settings.m_identity.m_user_key;
    http_fields fields = {{"phone", "13800000007"}, {"time", std::to_string(k_now_seconds)}};
    // With phone and time this makes 152 fields before the signature, and in the next request 150
    // separators alone stand for 151 empty fields. Both get a plain 400 and not a reply of the
    // game's own kind.
    for (int count = 0; count < 150; ++count) fields.emplace_back(fmt::format("extra{}", count), "");
    EXPECT_EQ(send(http_request::post(url("/v2/user/sms"), with_signature(fields, key))).m_status, 400);
    EXPECT_EQ(send(http_request::get(url("/v2/user/login?" + std::string(150, '&')))).m_status, 400);
    // Keeps phone, time and the first 28 extras, which shows that unknown fields are accepted as
    // long as they are few.
    fields.resize(30);
    EXPECT_EQ(post("/v2/user/sms", fields, key).status(), 0);
}

TEST_F(local_server_test, a_package_larger_than_all_requests_together_is_sent_whole) {
    // 40 MiB. The client must be told to accept that much, and the whole body is compared, so a
    // package cut short or altered fails.
    const std::string package(40u << 20, 'p');
    write_file(m_folder / "public/assetbundle/music.zip", package);
    const http_response response = send(http_request::get(url("/content/assetbundle/music.zip")).up_to(package.size()));
    EXPECT_EQ(response.m_status, 200);
    EXPECT_TRUE(response.m_body == package);
}

TEST_F(local_server_test, the_client_tells_connection_failures_from_error_statuses) {
    write_file(m_folder / "public/notice.xml", "<root/>");
    auto request = http_request::get(url("/content/notice.xml"));
    // Shorter than the stall below, so that the client gives up first and the timeout is seen as a
    // connection error.
    request.m_timeout_seconds = 1;
    using enum server_fault::e_kind;
    for (const auto& [kind, value] : {std::pair(http_error, 503), {cut_off, 0}, {stall, 15'000}})
        m_server->add_fault({"notice", kind, value, 1});

    // Each fault serves one request, in the order they were added: the 503 is a protocol error,
    // the cut and the stall are connection errors, and the fourth request gets the file.
    EXPECT_EQ(send(request).m_result, e_http_result::protocol_error);
    EXPECT_EQ(send(request).m_result, e_http_result::connection_error);
    EXPECT_EQ(send(request).m_result, e_http_result::connection_error);
    EXPECT_EQ(send(request).m_body, "<root/>");
    // With the server destroyed nothing listens on the port any more; request still holds the old
    // URL, so it can be sent all the same.
    m_server = nullptr;
    EXPECT_EQ(send(request).m_result, e_http_result::connection_error);
}

TEST_F(local_server_test, refuses_credentials_nested_deeper_than_any_and_goes_on) {
    const std::string deep =
        R"({"email":"a@localhost","token":)" + std::string(3000, '[') + std::string(3000, ']') + "}";
    // The first is well-formed but 3000 arrays deep, the second is valid JSON but no object, the
    // third is no JSON. All get the same status, and the first ten characters name the failing
    // one.
    for (const std::string& credentials : {deep, std::string("[]"), std::string("not json")}) {
        const server_reply reply =
            post("/v2/sdk/login", {{"platform", "google"}, {"authdata", credentials}}, m_settings.m_identity.m_app_key);
        EXPECT_EQ(reply.status(), 20001) << credentials.substr(0, 10);
    }
    EXPECT_EQ(sdk_login("secret-token").status(), 0);
}

// Each field and body is bounded by what the game sends, so that nothing larger is ever read, however it is shaped.
TEST_F(local_server_test, refuses_fields_and_bodies_beyond_what_the_game_sends) {
    const std::string& key = m_settings.m_identity.m_app_key;
    const json padded = {{"token", "secret-token"}, {"email", "a@localhost"}, {"pad", std::string(20'000, 'x')}};
    // Status 1 is a reply from the server's own handler, unlike the 413 below, which comes as an
    // HTTP status.
    EXPECT_EQ(sdk_login("google", padded).status(), 1);
    const http_fields long_device = {{"platform", "youke"}, {"device", std::string(600, 'd')}};
    EXPECT_EQ(post("/v2/sdk/create/youke", long_device, key).status(), 1);

    const std::string large_sms = form_post("/v2/user/sms", {{"phone", std::string(3 << 20, '1')}});
    // Goes over a raw socket because the refusal may come while the 3 MiB are still being sent,
    // and exchange reads the answer even when sending fails.
    EXPECT_THAT(exchange(port(), large_sms), testing::StartsWith("HTTP/1.1 413"));
    EXPECT_EQ(sdk_login("secret-token").status(), 0);
}

TEST_F(local_server_test, a_hostile_login_holds_up_no_other_caller) {
    std::string many_keys = "{";
    for (int each = 0; each < 40'000; ++each) many_keys += fmt::format("\"k{}\":0,", each);
    // Overwrites the last comma, so the text is a valid object of 40,000 keys, about 429 kB long.
    many_keys.back() = '}';
    const http_fields login =
        with_signature({{"authdata", many_keys}, {"platform", "google"}, {"time", std::to_string(k_now_seconds)}},
                       m_settings.m_identity.m_app_key);
    std::string refusal;
    std::jthread hostile([&] { refusal = exchange(port(), form_post("/v2/sdk/login", login)); });
    // Gives the large login a head start, so that the ordinary request arrives while it is being
    // dealt with.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    const auto start = std::chrono::steady_clock::now();
    const http_fields asked = {{"appid", m_settings.m_identity.m_app_id}, {"code", m_settings.m_time_code}};
    EXPECT_EQ(ask(http_request::get(url("/v2/time/get"), with_signature(asked, m_settings.m_time_key))).status(), 0);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1);
    // refusal is written by that thread, so it may be read only after the join.
    hostile.join();
    EXPECT_THAT(refusal, testing::StartsWith("HTTP/1.1 413"));
}

TEST_F(local_server_test, an_id_is_known_only_as_the_server_wrote_it) {
    const server_reply session = log_in();
    const server_reply phone = phone_user("13800000008");
    const auto phone_login = [&](const std::string& uid) {
        return sdk_login("tesvan", {{"uid", uid}, {"token", phone.text("token")}});
    };
    const server_reply phone_account = phone_login(phone.text("uid"));
    ASSERT_EQ(phone_account.status(), 0);
    // For the id 42 these are blank-42, 042, 42.0, +42, 42e0, 0x42 and 42-blank. A lenient number
    // parser would take most of them for 42, but the server must compare the text exactly.
    const auto loose = [](const std::string& id) {
        return std::vector<std::string>{" " + id, "0" + id, id + ".0", "+" + id, id + "e0", "0x" + id, id + " "};
    };

    for (const std::string& uid : loose(session.text("login_uid"))) {
        // The blanks around a header's value are not its own in HTTP.
        if (uid.front() == ' ' || uid.back() == ' ') continue;
        EXPECT_EQ(ask(storage(session, "download").header("tquid", uid)).status(), k_status_logged_in_elsewhere) << uid;
    }
    const server_reply sdk = sdk_login("secret-token");
    for (const std::string& uid : loose(sdk.text("uid"))) {
        const http_fields fields = {{"token", sdk.text("token")}, {"uid", uid}};
        // The server may refuse by a status in its reply or by a bare HTTP 400; status_of folds
        // both into one number.
        EXPECT_THAT(status_of(http_request::get(url("/v2/account/login"), fields)), testing::AnyOf(20001, 400)) << uid;
    }
    const std::string& key = m_settings.m_identity.m_user_key;
    for (const std::string& uid : loose(phone.text("uid"))) {
        EXPECT_EQ(phone_login(uid).status(), 20001) << uid;
        const http_fields fields = {
            {"time", std::to_string(k_now_seconds)}, {"token", phone.text("token")}, {"uid", uid}};
        // The signature covers the altered uid as it is sent, so the refusal is due to the id and
        // not to the signature.
        const http_request check = http_request::get(url("/v2/user/token"), with_signature(fields, key));
        EXPECT_THAT(status_of(check), testing::AnyOf(10017, 400)) << uid;
    }
    // The exact id still leads to the account it had at the start, so the attempts have neither
    // moved nor blocked it.
    EXPECT_EQ(phone_login(phone.text("uid")).text("uid"), phone_account.text("uid"));
}

// Those who ask for room later are refused it, rather than cut off the one that has it.
TEST_F(local_server_test, a_download_keeps_its_room_while_others_ask_for_more) {
    const std::string package(30u << 20, 'p');
    write_file(m_folder / "public/assetbundle/large.zip", package);
    const int download = connect_to(port());
    ASSERT_GE(download, 0);
    const std::string get = "GET /content/assetbundle/large.zip HTTP/1.1\r\n\r\n";
    ASSERT_EQ(::send(download, get.data(), get.size(), MSG_NOSIGNAL), static_cast<ssize_t>(get.size()));
    std::string heard(4096, 0);
    // Reading the first 4096 bytes makes sure that the download is under way. The test then stops
    // reading, so most of the 30 MiB waits at the server while the newcomers ask.
    ASSERT_EQ(recv(download, heard.data(), heard.size(), MSG_WAITALL), static_cast<ssize_t>(heard.size()));

    // Sized before the threads start, since each thread writes into its own element by reference
    // and the vector must not move.
    std::vector<std::string> newcomers(4);
    {
        // The threads join at the end of this block, so all four refusals are in before the
        // download is read further. Each newcomer announces 4 MiB and sends none, so the server
        // has to answer from the header alone.
        std::vector<std::jthread> asking;
        for (std::string& heard : newcomers) {
            asking.emplace_back([&] {
                heard =
                    exchange(port(), "POST /v2/account/op/storage/upload HTTP/1.1\r\nContent-Length: 4194304\r\n\r\n");
            });
        }
    }
    heard += read_all(download);
    close(download);
    // What follows the blank line that ends the headers must be exactly as long as the package;
    // the 4 stands for the two line ends.
    EXPECT_EQ(heard.size() - heard.find("\r\n\r\n") - 4, package.size());
    for (const std::string& heard : newcomers) EXPECT_THAT(heard, testing::StartsWith("HTTP/1.1 503"));
}

TEST_F(local_server_test, a_steady_caller_keeps_its_place_in_a_flood_of_newcomers) {
    const http_fields fields = with_signature({{"phone", "13800000009"}, {"time", std::to_string(k_now_seconds)}},
                                              m_settings.m_identity.m_user_key);
    const std::string request = form_post("/v2/user/sms", fields);
    std::atomic<bool> done = false;
    std::atomic<bool> placed = false;
    std::string answer;
    std::jthread steady([&] {
        const int socket = connect_to(port());
        // Four bytes every 20 ms: slow, but never silent, unlike the callers that may lose their
        // place.
        for (std::size_t sent = 0; sent < request.size(); sent += 4) {
            const std::size_t size = std::min<std::size_t>(4, request.size() - sent);
            if (::send(socket, request.data() + sent, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            placed = true;
        }
        answer = read_all(socket);
        close(socket);
        // Set last, after the answer is stored. The flood's threads end only once they see it, so
        // the answer can be read after their block without joining this thread.
        done = true;
    });
    {
        std::vector<std::jthread> flood;
        for (int each = 0; each < 4; ++each) {
            flood.emplace_back([&] {
                // Newcomers from another address, which holds only its share of the places. From the steady
                // caller's own address the flood could reach the share before the server took the steady caller in,
                // which a busy machine makes likely.
                while (!placed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                // Refused connections are kept as -1 and count towards the 1000, so four threads
                // make at most 4000 attempts; closing a -1 does no more than return an error.
                std::vector<int> opened;
                while (!done && opened.size() < 1000) opened.push_back(connect_to(port(), "127.0.0.2"));
                while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                for (const int socket : opened) close(socket);
            });
        }
    }
    EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(answer, testing::HasSubstr(R"("status":0)"));
}

// Every caller on this machine comes from the loopback, and a flood from another of its addresses takes room only from
// itself.
TEST_F(local_server_test, a_flood_of_codes_keeps_none_from_another_caller) {
    // The flood sends 120 codes, then the other caller one, then the flood 120 more, which makes
    // 241 messages. The other caller's is therefore at index 120, after the flood's 0 to 119.
    const std::string& key = m_settings.m_identity.m_user_key;
    const auto flood = [&](int first) {
        for (int index = first; index < first + 120; ++index) {
            const http_fields fields = with_signature(
                {{"phone", fmt::format("139{:08}", index)}, {"time", std::to_string(k_now_seconds)}}, key);
            ASSERT_THAT(exchange(port(), form_post("/v2/user/sms", fields), "127.0.0.2"),
                        testing::EndsWith(R"({"status":0,"data":{}})"));
        }
    };
    flood(0);
    EXPECT_EQ(post("/v2/user/sms", {{"phone", "13800000010"}}, key).status(), 0);
    flood(120);
    const auto messages = m_server->take_messages();
    ASSERT_EQ(messages.size(), 241u);
    EXPECT_EQ(messages[120].m_phone, "13800000010");
    EXPECT_EQ(
        post("/v2/user/createlogin/phone", {{"phone", "13800000010"}, {"code", messages[120].m_code}}, key).status(),
        0);
    // The flood's own first codes made way for its last.
    EXPECT_EQ(
        post("/v2/user/createlogin/phone", {{"phone", "13900000000"}, {"code", messages[0].m_code}}, key).status(),
        10003);
}

// A crowd that keeps every place it can busy, a header byte every half second and back as soon as it is let go, holds
// only its share: a caller from elsewhere is answered all along. From one address it is held to the places of one; from
// ten, each within that share, it would fill every place, and gives up its oldest to the newcomer.
TEST_F(local_server_test, a_crowd_from_one_address_or_a_few_leaves_room_for_others) {
    for (const int addresses : {1, 10}) crowd_from(addresses);
}

void local_server_test::crowd_from(int addresses) {
    constexpr int k_crowd = 600;
    constexpr double k_seconds = 8;
    std::atomic<bool> done = false;
    std::atomic<int> reconnections = 0;
    std::jthread crowd([&] {
        const std::string head = "GET /content/notice.xml HTTP/1.1\r\nHost: here\r\nX-Padding: ";
        // Each entry holds a socket, -1 while there is none, and how many bytes of the request it
        // has sent.
        std::vector<std::pair<int, std::size_t>> sockets(k_crowd, {-1, 0});
        while (!done) {
            for (auto& [socket, sent] : sockets) {
                char ignored[256];
                // A result of 0 means that the server has closed the connection. A negative one
                // mostly means that nothing has come yet, and a positive one is a piece of an
                // answer; both leave the socket open for this round.
                if (socket >= 0 && recv(socket, ignored, sizeof ignored, MSG_DONTWAIT) == 0) {
                    close(socket);
                    socket = -1;
                }
                if (socket < 0) {
                    // The last part of the address starts at 2 and runs up to 11 for ten
                    // addresses, so the crowd never uses the loopback address that ends in 1. A
                    // failed connection stays -1 and is tried again in the next round.
                    socket = connect_to(port(), fmt::format("127.0.0.{}", 2 + reconnections % addresses).c_str());
                    sent = 0;
                    ++reconnections;
                }
                // Past the head it sends x after x as the value of the last header. The line never
                // ends, so the request is never complete, yet it always looks busy.
                const char letter = sent < head.size() ? head[sent] : 'x';
                // MSG_DONTWAIT keeps one full socket from holding up the whole round; the byte
                // counts only if it went, so the head is sent without gaps.
                if (socket >= 0 && ::send(socket, &letter, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) ++sent;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        for (const auto& [socket, sent] : sockets) close(socket);
    });
    // Lets the crowd take its places first; otherwise the earliest requests would meet a server
    // that is still empty.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    caller_record record = ask_for_a_file_for(k_seconds);
    // Must come before the join, as the crowd's loop watches only this flag and not the stop
    // request of its jthread.
    done = true;
    crowd.join();
    fmt::print("beside a crowd of {} from {} address(es) ({} connections made): {}\n", k_crowd, addresses,
               reconnections.load(), record.summary());
    // How long each answer took is printed above and measured by the benchmark, not asserted: machines are noisy.
    EXPECT_THAT(record.m_refused_seconds, testing::IsEmpty());
    // Without this, an empty list of refusals would also pass if nothing had been asked.
    EXPECT_FALSE(record.m_seconds.empty());
}

// Each wrong password costs the server a slow digest; a storm of them from one address holds up no other caller, not
// even one that asks for a file, and the rightful player still logs in.
TEST_F(local_server_test, a_storm_of_wrong_passwords_holds_up_no_other_caller) {
    constexpr int k_threads = 64;
    constexpr double k_seconds = 4;
    const server_reply made = post("/v2/sdk/create/youke", {{"platform", "youke"}}, m_settings.m_identity.m_app_key);
    std::atomic<bool> done = false;
    std::atomic<int> tries = 0;
    {
        std::vector<std::jthread> storm;
        for (int thread = 0; thread < k_threads; ++thread) {
            storm.emplace_back([&] {
                // The name is that of a real account, so the server has a password to check each
                // guess against.
                const json wrong = {{"username", made.text("username")}, {"password", "guessed"}};
                const http_fields fields = with_signature(
                    {{"platform", "youke"}, {"authdata", json_text(wrong)}, {"time", std::to_string(k_now_seconds)}},
                    m_settings.m_identity.m_app_key);
                while (!done) {
                    // Comes from a second loopback address and waits for each answer, so at most
                    // 64 tries are open at a time. The fields are signed once outside the loop and
                    // used again for each try.
                    exchange(port(), form_post("/v2/sdk/login", fields), "127.0.0.2");
                    ++tries;
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        caller_record record = ask_for_a_file_for(k_seconds);
        // Timed while the storm still runs, from the address of the ordinary caller; the time is
        // printed and only the success is asserted.
        const auto start = std::chrono::steady_clock::now();
        const server_reply rightful =
            sdk_login("youke", {{"username", made.text("username")}, {"password", made.text("password")}});
        const double login_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Has to be set before the block ends, because the storm's threads are joined there and
        // loop until they see it.
        done = true;
        fmt::print("beside a storm of {} threads ({} tries): {}; the rightful login took {:.3f} s\n", k_threads,
                   tries.load(), record.summary(), login_seconds);
        EXPECT_THAT(record.m_refused_seconds, testing::IsEmpty());
        EXPECT_FALSE(record.m_seconds.empty());
        EXPECT_EQ(rightful.status(), 0);
    }
}

}  // namespace
}  // namespace dw
