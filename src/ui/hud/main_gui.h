#pragma once

#include "core/message_center.h"
#include "platform/scene/node.h"
#include "player/items/item_fwd.h"

namespace dw {

class image;
class joystick;
class unit;
class unit_light;
class unit_player;
class unit_survival_mode;
class unit_work;
enum class e_trigger_type;

/// The heads-up display of the camp and of every dungeon. Its bodies are split by topic: main_gui_*.cpp.
class main_gui : public component, public IMessage {
public:
    static constexpr int QUICKBAR_COUNT = 3;

    void fields(field_list& f) override;
    void methods(method_list& m) override;
    void on_enable() override;
    void start() override;
    void update() override;
    void message(const s_message& message) override;

    // What the template's controls are bound to

    /// "setup" or "camera_control_start".
    void click(std::string_view value);
    /// The work button.
    void pick();
    void on_bag_btn();
    void on_build();

    // Layout and read-outs (main_gui_status.cpp)

    void show_at_home(bool athome);
    void enter_dungeon();
    void go_home();
    void end_loading();
    void init_level();
    void update_exp();
    void update_playername();
    void update_coins();
    void update_collect();
    void update_buffers();
    void show_task(bool complete);
    void starup_trigger(e_trigger_type type);
    void set_count_down_time(const std::string& show, int time);
    /// Negative for none.
    void set_time_limit(int time);

    // Skills, the quick bar and the action buttons (main_gui_controls.cpp)

    /// Rebuilds the skill buttons.
    void skill();
    void refresh_quick_bar();
    void add_quick_bar(int index);
    void add_quick_item(int id, int index);
    bool use_quick_item(const item_ptr& citem);
    /// Says why, unless the hero is dead.
    bool is_prohibit_use() const;

    // The lamp (main_gui_lamp.cpp)

    void switch_lamp(bool switchon);
    void show_debuff();

private:
    void wire_menus();
    void wire_run_buttons();
    void refresh_badges();
    void refresh_offers();
    void confirm_go_home();
    void confirm_skip();
    const unit_survival_mode* survival() const;
    unit_light& lamp() const;

    bool first_charge_on_offer() const;
    void show_controllers(bool shown);
    void show_beans();
    void count_down_time();
    void time_limit();

    void init_quick_bar();
    bool has_quick_item() const;
    bool end_drag_quick_item() const;
    void show_build_mode();
    void press_attack();
    void show_work();
    void hide_work();
    std::string work_icon();
    void first_button_icon(const std::string& name);
    void second_button_icon(const std::string& name);

    void wire_lamp();
    void show_lamp(bool in_dungeon);
    void show_lamp_switch(bool on);
    void on_lamp_change();
    void read_lamp_time();
    void update_lamp_time();

    std::vector<ref<node>> m_controllers;  ///< Shown in dungeons only.
    ref<node> m_second_button;             ///< Work.
    ref<node> m_first_button;              ///< The sword; it leaves build mode.
    ref<node> m_openbuild_on_btn;
    ref<node> m_openbuild_off_btn;
    ref<joystick> m_joy_move;
    ref<node> m_light;
    ref<node> m_debuff;
    ref<image> m_map;
    float m_drag_distance = 80;
    std::vector<ref<node>> m_works;            ///< By `work_kind`.
    std::vector<ref<node>> m_time_limit_text;  ///< Hundreds, tens and ones.

    ref<unit> m_unit;
    ref<unit_player> m_unit_player;
    ref<unit_work> m_unit_work;
    float m_lamp_time = 0;
    int m_count_down_time = 0;
    int m_time_limit = -1;
    std::string m_second_button_icon;
    std::string m_first_button_icon;
};

}  // namespace dw
