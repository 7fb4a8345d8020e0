/*
 * Runs an overlay of four pages, of which Init shows the one for the purpose asked. For binding
 * and for login, begin_verification takes the phone number from the form, asks for an SMS code and
 * opens the verify page, whose next button starts the matching request with the typed code.
 * m_phone_num and m_action carry the number and the purpose between these steps. The choice page
 * sets the stored save beside the one in the profile's m_data_temp, and the player's pick decides
 * which is kept.
 */
#include "online/account/ui_account.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "online/login/ui_login.h"
#include "platform/formats/utf8.h"
#include "platform/formats/xml.h"
#include "platform/store/store.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/text_input.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"

namespace dw {
namespace {

constexpr int k_sound_button = 1;
// Only the length is checked here; the user server also demands that all 11 characters are digits.
constexpr int k_phone_number_length = 11;
constexpr float k_resend_seconds = 60;
constexpr const char* k_bind_action = "createloginaccount";
constexpr const char* k_login_action = "loginaccount";

/// What the player is told of a save when choosing. Whatever cannot be read keeps its default.
struct save_summary {
    save_summary(const std::string& stored, bool compressed) {
        // An unreadable save must not break the choice page: format_error is logged, and the
        // values not yet read keep their defaults. An attribute that is missing or malformed keeps
        // its default too, without an error.
        try {
            const xml_file save(compressed ? sys::DeCmpressGZip(stored) : stored, "save");
            const pugi::xml_node root = save.root("player");
            m_time = date_time::parse(root.child("save_time").attribute("value").value()).value_or(m_time);
            m_level = parse_int(root.attribute("level").value()).value_or(m_level);
            m_chapter = parse_int(root.attribute("main_chapter").value()).value_or(m_chapter);
        } catch (const format_error& error) {
            log_warning("A save to choose from is unreadable: {}", error.what());
        }
    }

    date_time m_time;
    int m_level = 0;
    int m_chapter = profile().m_main_chapter_id;
};

void init_account(node& row, const save_summary& save) {
    const auto* chapter = config().get_t_main_chapter(save.m_chapter);
    row.at<label>("time").set_text(config().get_t_language("t_localization_431", save.m_time.to_string()));
    row.at<label>("level").set_text(config().get_t_language("t_localization_432", save.m_level));
    row.at<label>("adventure").set_text(config().get_t_language("t_localization_433", chapter ? chapter->m_name : "?"));
}

bool is_in_game() { return static_cast<bool>(profile().m_unit); }

}  // namespace

DW_COMPONENT(ui_account);

void ui_account::fields(field_list& f) {
    f("bind", m_bind);
    f("login", m_login);
    f("verify", m_verify);
    f("select", m_select);
}

void ui_account::on_first_enable() {
    m_ui_login = ui().find("ui_login")->get<ui_login>();
    const auto hide = [this] { owner().set_active(false); };
    wire(owner(), "close", hide);
    wire(*m_bind, "bind", [this] { show_bind_controls(true); });
    wire(*m_bind, "next", [this] { begin_verification(*m_bind, k_bind_action); });
    wire(*m_bind, "cancel", switch_account);
    wire(*m_bind, "ok", [this] { confirm_deletion(); });
    // The verify page's next button is not wired here, because init_verify gives it the action of
    // the current flow.
    wire(*m_verify, "resend", [this] { request_code(); });
    m_verify->at<button>("back").m_on_click.set(this, [this] { Init(m_type); });
    wire(*m_login, "next", [this] { begin_verification(*m_login, k_login_action); });
    wire(*m_login, "youke", [this] { login_youke(); });
    wire(*m_select, "cancel", hide);
    wire(*m_select, "ok", [this] { choose_save(); });
}

void ui_account::wire(node& page, std::string_view name, const callback& action) {
    page.at<button>(name).m_on_click.set(this, [action] {
        game().play_sound(k_sound_button);
        action();
    });
}

void ui_account::Init(int type) {
    owner().set_active(true);
    // With all pages hidden first, at most one is open. The type is then kept for the back button
    // and for a failed bind.
    for (const auto& page : {m_bind, m_login, m_verify, m_select}) page->set_active(false);
    m_type = type;
    if (type == k_manage) init_bind();
    if (type == k_login) init_login();
    if (type == k_choose_save) init_select();
}

void ui_account::init_bind() {
    show_bind_controls(false);
    m_bind->at<text_input>("input").set_text("");
    at("close").set_active(true);
    m_bind->set_active(true);
}

// A guest sees bind; a bound player sees ok, and on TapTap also cancel. While a number is being
// entered, these give way to the input and next.
void ui_account::show_bind_controls(bool entering_number) {
    const bool bound = profile().hasbind;
    m_bind->at("guest_note").set_active(!bound);
    m_bind->at("bound_note").set_active(bound);
    m_bind->at("bind").set_active(!entering_number && !bound);
    m_bind->at("cancel").set_active(!entering_number && bound && game().m_platform == e_platform::TapTap);
    m_bind->at("ok").set_active(!entering_number && bound);
    m_bind->at("input").set_active(entering_number);
    m_bind->at("next").set_active(entering_number);
}

void ui_account::init_login() {
    m_login->at<text_input>("input").set_text("");
    at("close").set_active(false);
    m_login->set_active(true);
}

void ui_account::init_select() {
    const save_summary local(use<store>().get(config().m_save_id()), false);
    const save_summary cloud(profile().m_data_temp, true);
    init_account(m_select->at("account1"), local);
    init_account(m_select->at("account2"), cloud);
    // The later save is preselected; with equal times it is the local one.
    m_select->at<toggle>(cloud.m_time > local.m_time ? "account2" : "account1").set_on(true);
    // At login there is no game to go back to.
    at("close").set_active(is_in_game());
    m_select->at("cancel").set_active(is_in_game());
    m_select->set_active(true);
}

void ui_account::begin_verification(node& form, const std::string& action) {
    m_phone_num = form.at<text_input>("input").text();
    // A wrong length leaves the form open for correction. Past this check m_action has to be set
    // before request_code, which reads it.
    if (utf8_length(m_phone_num) != k_phone_number_length) return game().show_tip(tr("100369"));
    m_action = action;
    form.set_active(false);
    request_code();
    init_verify(m_phone_num, [this] {
        run(m_action == k_bind_action ? verify_code_bind(m_phone_num, typed_code())
                                      : verify_code_login(m_phone_num, typed_code()));
    });
}

void ui_account::request_code() {
    m_time = k_resend_seconds;
    run(get_verify_code(m_phone_num, m_action));
}

void ui_account::init_verify(const std::string& phone, callback action) {
    m_verify->at<text_input>("input").set_text("");
    m_verify->at<label>("tip").set_text(config().get_t_language("t_localization_420", phone));
    // The page can open again while the timer still runs; a second timer would make the countdown
    // twice as fast.
    if (!is_scheduled("count_time")) every("count_time", 0, 1, [this] { count_time(); });
    wire(*m_verify, "next", std::move(action));
    m_verify->set_active(true);
}

void ui_account::count_time() {
    // From 60 the first tick gives 59, the 60th gives 0 and the 61st gives -1, which brings up
    // resend and hides the countdown. The value falls further until request_code sets it back.
    m_time -= 1;
    m_verify->at("resend").set_active(m_time < 0);
    m_verify->at("tip2").set_active(m_time >= 0);
    m_verify->at<label>("tip2").set_text(config().get_t_language("t_localization_422", m_time));
}

std::string ui_account::typed_code() const { return m_verify->at<text_input>("input").text(); }

void ui_account::refuse_code() {
    game().show_tip(tr("100316"));
    m_verify->at<text_input>("input").set_text("");
}

void ui_account::login_youke() {
    m_login->set_active(false);
    owner().set_active(false);
    profile().delete_account();
    use<store>().erase(config().m_save_id());
    m_ui_login->Login();
}

void ui_account::switch_account() {
    profile().changeaccount = true;
    profile().save_account();
    game().reload_game(tr("t_localization_459"));
}

void ui_account::confirm_deletion() {
    ui().show_confirm_normal(
        tr("t_localization_424"), tr("t_localization_425"), [self = ref(this)] { self->run(delete_everything()); },
        tr("t_localization_426"), tr("t_localization_427"));
}

task<> ui_account::delete_everything() {
    // The server goes first: if the deletion is not accepted, the local account and save are not
    // erased here.
    const bool deleted = co_await delete_storage();
    if (!deleted) co_return;
    profile().delete_account();
    // The game runs on behind the alert, and one more save would bring the account back.
    use<store>().erase_for_good();
    game().reload_game(tr("t_localization_460"));
}

void ui_account::upload_local_save() {
    // The hold ends first, so that the save below may go up.
    profile().m_hold_uploads = false;
    profile().save();
}

void ui_account::choose_save() {
    const bool keep_local = m_select->at<toggle>("account1").is_on();
    // Keeping the local save drops the cloud copy; otherwise the copy stays in the profile. In a
    // running game, the cloud choice reloads the game and the local one is uploaded. At login both
    // lead to AfterLoadData, with m_data_temp empty if the local save was kept.
    if (keep_local) profile().m_data_temp.clear();
    m_select->set_active(false);
    if (is_in_game() && !keep_local) return game().reload_game(tr("t_localization_461"));
    owner().set_active(false);
    is_in_game() ? upload_local_save() : m_ui_login->AfterLoadData();
}

}  // namespace dw
