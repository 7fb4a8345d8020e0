#pragma once

#include <string>

#include "platform/scene/node.h"

namespace dw {

class ui_login;

/// The account overlay: binding a phone number, switching and deleting an account, logging in by SMS code, and the
/// choice between a local and a cloud save that differ.
class ui_account : public component {
public:
    static constexpr int k_manage = 0;
    static constexpr int k_login = 1;
    static constexpr int k_choose_save = 2;

    void fields(field_list& f) override;
    void on_first_enable() override;

    /// Opens the overlay for one of the purposes above.
    void Init(int type);

    // Requests (account_requests.cpp)

    static task<> get_verify_code(std::string phone, std::string action);
    task<> verify_code_bind(std::string phone, std::string code);
    task<> verify_code_login(std::string phone, std::string code);
    task<> password_login(std::string username, std::string password);
    task<> bind();
    /// Deletes the account's cloud storage; true when the server accepted.
    static task<bool> delete_storage();

    /// Drops the account and starts over as a new guest.
    void login_youke();

    ref<node> m_bind;
    ref<node> m_login;
    ref<node> m_verify;
    ref<node> m_select;

private:
    void wire(node& page, std::string_view name, const callback& action);
    void init_bind();
    void show_bind_controls(bool entering_number);
    void init_login();
    void init_select();
    void init_verify(const std::string& phone, callback action);
    void count_time();

    void begin_verification(node& form, const std::string& action);
    void request_code();
    std::string typed_code() const;
    void refuse_code();
    task<> login_with(std::string username, std::string password, std::string way);
    static void switch_account();
    void confirm_deletion();
    static task<> delete_everything();
    static void upload_local_save();
    void choose_save();

    ref<ui_login> m_ui_login;
    float m_time = 0;  ///< Seconds until another code may be asked for.
    std::string m_phone_num;
    std::string m_action;
    int m_type = k_manage;
};

}  // namespace dw
