#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/message_center.h"

namespace dw {

class server_reply;
class slider;
class xml_file;
enum class e_errorcode;
struct http_response;
struct http_transfer;
struct update_plan;

/// The panel of the login scene, and the road from a cold start to the camp: server time, version check, terms,
/// login, cloud save, identity check, notice, start button. Each step hands on to the next.
class ui_login : public component, public IMessage {
public:
    void fields(field_list& f) override;
    void methods(method_list& m) override;
    void on_first_enable() override;
    void on_enable() override;
    void update() override;
    void message(const s_message&) override {}

    // The road (ui_login.cpp)

    /// The terms, where they are still to be accepted, and then the login.
    void Init_condition();
    /// Starts the distribution's login, or starts it again.
    void Login();
    /// The host's sign-in result.
    void GoogleLoginCallBack(const std::string& ggidtoken, const std::string& ggemail);
    /// Goes on once it is settled which save is played.
    void AfterLoadData();
    void download_notice();
    void enter_game();
    /// "close", "identity" or "submit".
    void click(const std::string& value);
    /// The identity form's fields tick as the player types.
    void OnValueChanged();

    // Requests (login_requests.cpp); each tells whether it finally succeeded

    static task<bool> CreateYouke();
    static task<bool> LoginYouke();
    static task<bool> LoginToken();
    static task<bool> LoginSDK();
    static task<bool> LoginAccount();
    /// Downloads the cloud save. Also false when it differs from the local one and the player must choose.
    static task<bool> load_data();

    /// Shows or hides the network overlay.
    static void neterror(bool error);

    // The version check (login_update.cpp)

    void download_config();

    // The identity check (login_identity.cpp)

    void identify_check();

    ref<node> m_root;  ///< The notice window's frame.
    ref<slider> m_progress_bar;

private:
    /// Runs a step of the road; a fault in it stops the road like a failed request.
    void walk(task<> step);
    /// Has the network overlay, when it is up, offer to try again.
    void road_stopped();
    /// The tip that says an update could not be installed, or was set aside at start, and will not be offered again.
    static void tell_of_refused_update();
    task<> begin();
    task<> show_terms();
    void show_terms_detail();
    void Init();
    static void Register();
    task<> login_taptap();
    task<> login_google();
    task<> fetch_notice();
    void show_notice(const xml_file& notice);
    /// Null, with a warning, when the download failed or is no document of the content server.
    static std::unique_ptr<xml_file> read_document(const http_response& response, const std::string& name);
    /// Counts and shows a failed download, and waits before the next attempt.
    static task<> content_failed(e_errorcode code);
    /// Sets texts from the table that is there before the others: pairs of a path and a key.
    void fill(std::initializer_list<std::pair<const char*, const char*>> texts);

    task<> read_config();
    void read_config_result0(const update_plan& plan);
    void update_version_large();
    static void link_to_TapTap();
    void offer_update(const update_plan& plan);
    task<> update_version_small(update_plan plan);
    task<> download_packageAsync(update_plan plan);
    task<std::string> download_package(std::string name);

    task<> post_login(std::string path, int status);
    void submit_identity();
    task<> post_identify(std::string name, std::string idNum);
    task<> getToken_SDK_result(http_response response);
    void gettoken_sdk_status_0(const server_reply& reply);
    void identify_init();

    std::string url_identify;
    bool firstIdentify = false;  ///< The form has been submitted in this run.
    std::shared_ptr<const http_transfer> m_update_version;
    float m_progress = 0;
};

}  // namespace dw
