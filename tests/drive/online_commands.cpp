// Scenario commands for the local server and the host (docs/online.md).

#include "app/outside_world.h"
#include "drive/extensions.h"
#include "online/account/ui_account.h"
#include "platform/formats/files.h"
#include "platform/formats/text.h"
#include "platform/formats/zip.h"
#include "platform/host/host.h"
#include "platform/store/store.h"
#include "platform/widgets/label.h"
#include "support/lying_files.h"

namespace dw {
namespace {

using line = const scenario_line&;

local_server& server() { return use<embedded_server>().m_server; }
std::filesystem::path served_folder() { return use<store>().folder() / "server/content"; }

void add_fault(driver&, line words) {
    using enum server_fault::e_kind;
    static const std::map<std::string, server_fault::e_kind> k_kinds = {
        {"http", http_error}, {"status", status}, {"verdict", verdict}, {"nonsense", nonsense},
        {"cut", cut_off},     {"stall", stall},   {"trickle", trickle}, {"uid", login_uid}};
    const auto number = [&](size_t index, int fallback) {
        return index < words.m_words.size() ? to_int(words.word(index)) : fallback;
    };
    server().add_fault({words.word(0), k_kinds.at(words.word(1)), number(2, 0), number(3, server_fault::k_always)});
}

/// The packages of an update to `version`: the version alone; with "swollen", also a document far larger than any that
/// the game reads, which is small once packed; with "lying", a title picture whose header claims 100000 x 100000.
std::vector<zip_entry> update_packages(const std::string& version, const std::string& kind) {
    const std::filesystem::path package = served_folder() / "res_version";
    write_zip(package, {{"version.xml", fmt::format("<root><version ver='{}'/></root>", version)}});
    std::vector<zip_entry> packages{{"res_version", *read_file(package)}};
    if (kind == "swollen") {
        std::string document = "<root>";
        while (document.size() < (8u << 20)) document += "<a/>";
        write_zip(served_folder() / "res_demo", {{"swollen.xml", document + "</root>"}});
        packages.push_back({"res_demo", *read_file(served_folder() / "res_demo")});
    } else if (kind == "lying") {
        write_zip(served_folder() / "res_ui_image_en", {{"logo.png", lying::png_claiming(100'000, 100'000)}});
        packages.push_back({"res_ui_image_en", *read_file(served_folder() / "res_ui_image_en")});
    }
    return packages;
}

void publish(driver&, line words) {
    const std::string &from = words.word(0), &to = words.word(1);
    write_zip(served_folder() / "assetbundle/patch.zip", update_packages(to, words.rest(2)));
    write_file(
        served_folder() / "config.xml",
        fmt::format("<root><versionlist><version ver='{}' high_ver='{}' ab_version='patch'/></versionlist></root>",
                    from, to));
}

/// Puts an update's packages into the data folder unread, as a game that did not check them would have installed them.
void plant_update(driver&, line words) {
    for (const auto& [name, bytes] : update_packages(words.word(0), words.rest(1)))
        write_file(use<store>().folder() / name, bytes);
}

void type_sms_code(driver& game, line) {
    game.wait_until([&] { return !!game.find_shown("banner/code"); }, 5, "an SMS");
    game.type(game.find_shown("banner/code")->get<label>()->text());
}

void expect_requests(driver&, line words) {
    const int count = server().request_count(words.word(0));
    if (count != to_int(words.word(1))) fail("there were {}", count);
}

/// As after installing the game anew: the server remembers the player, the device does not.
void reinstall(driver& game, line) {
    use<store>().erase_for_good();
    game.restart();
}

/// Starts over as an adult guest of the TapTap distribution.
void enter_taptap_camp(driver& game, line) {
    game.play(R"(
        options taptap
        until condition/button2
        click condition/button2
        until identity_tip/ok
        click identity_tip/ok
        click name/InputField
        type Wren
        click ID/InputField
        type 11010119900101123x
        click identity_form/submit
        camp)");
}

/// No control leads to this way of logging in.
void log_in_by_password(driver& game, line words) {
    ui_account& panel = *game.find_shown("ui_account")->get<ui_account>();
    panel.run(panel.password_login(words.word(0), words.word(1)));
}

const scenario_command k_commands[] = {
    {"camp taptap", enter_taptap_camp},
    {"host", [](driver&, line words) { use<host>().m_on_callback(words.word(0), words.rest(1)); }},
    {"server fail", add_fault},
    {"server mend", [](driver&, line) { server().clear_faults(); }},
    {"server file", [](driver&, line words) { write_file(served_folder() / words.word(0), words.rest(1)); }},
    {"server publish", publish},
    {"plant update", plant_update},
    {"type sms", type_sms_code},
    {"expect requests", expect_requests},
    {"password", log_in_by_password},
    {"reinstall", reinstall},
};

}  // namespace
}  // namespace dw
