#pragma once

#include <deque>

#include "core/game.h"
#include "core/message_center.h"
#include "platform/formats/date_time.h"
#include "platform/scene/node.h"
#include "player/items/item_fwd.h"

namespace dw {

class ui_add_reward;
struct s_t_map;
enum class e_defeated_reason;
enum class e_trigger_type;

enum class e_point_type { Square, Circle };

/// A panel that can open at a tab.
class INpcTalk {
public:
    /// Shows the panel through `ui().show(name)` and selects the tab; false, showing nothing, when the tab is locked.
    virtual bool show_tab(int index) = 0;

protected:
    ~INpcTalk() = default;
};

/// The panel manager, reached by `ui()`. Full-screen panels are made from "ui/" + name on first use and shown through a
/// stack; overlays stand in the root template and are switched on in place.
class ui_manager : public component, public IMessage {
public:
    using live_text = std::function<std::string()>;
    using condition = std::function<bool()>;

    void fields(field_list& f) override;
    void on_first_enable() override;
    void start() override;
    void update() override;
    void message(const s_message& message) override;

    // The stack

    /// Pushes the panel, even when it is on the stack already, and plays its guide story the first time.
    void show(const std::string& name);
    /// Leaves it to the panel's `INpcTalk::show_tab`.
    bool show(const std::string& name, int index);
    void hide();
    void hide_ui();
    void show_main_gui();
    /// Once the hero stands on the preview's set, has the renderer ready what the panels will draw, behind the loading
    /// screen: the preview and the kinds of pictures. A no-op after the first time.
    void prepare_drawing();
    /// Only the top panel counts as open.
    bool is_open(std::string_view name) const;
    /// A name or path below the root, or else below the panels' root.
    ref<node> find(std::string_view name) const;
    /// The component of an overlay under "ui_others".
    template <class T = node>
    T& overlay(std::string_view name) const {
        return m_root->at("ui_others").at<T>(name);
    }

    /// Queues an action for when the HUD is on top and `m_wait_ui` is off; one runs in a frame.
    void next_ui(callback action) { m_ui_queue.push_back(std::move(action)); }

    // Dialogs (ui_manager_dialogs.cpp). An empty button text stands for the default one.

    /// This form does not show its title.
    void show_confirm_normal(const std::string& title, const std::string& des, const callback& ok,
                             const std::string& ok_button = {}, const std::string& close_button = {});
    void show_confirm_normal(const std::string& des, const callback& ok);
    /// These ask for their texts anew every frame.
    void show_confirm_normal(live_text title, live_text des, const callback& ok, const std::string& ok_button = {},
                             const std::string& close_button = {});
    void show_confirm_normal(live_text title, live_text des, const callback& ok, const item_ptr& ok_button,
                             const std::string& close_button = {});
    /// `exchange` is the price. `check` runs first on every click and gives its own tip; `ok` runs after payment.
    void show_confirm_buy(const std::string& title, const std::string& des, const item_ptr& citem,
                          const item_ptr& exchange, const condition& check, const callback& ok);
    void show_confirm_buy(const std::string& title, const std::string& des, const item_list& items,
                          const item_ptr& exchange, const condition& check, const callback& ok);
    void show_confirm_buy(const std::string& title, const std::string& des, const item_ptr& exchange,
                          const condition& check, const callback& ok);
    void show_accelerate(const std::string& title, const std::string& des, date_time reset_time, int remaining_times,
                         const callback& Ad, const item_ptr& exchange, const condition& check, const callback& ok);
    void show_alert(const std::string& title, const std::string& des, const callback& ok = nullptr,
                    const std::string& ok_button = {});
    void show_ui_notice(const std::string& title, const std::string& des, callback action,
                        const std::string& button_text = {});
    void hide_confirm();
    /// Asks for a rating in the store.
    void show_advise();
    void show_buy_food();
    void show_buy_gold();

    // Particular panels (ui_manager_panels.cpp)

    void show_login() { show("ui_login"); }
    void show_main_chapter(int type);
    void show_challenge(const s_t_map& chapter);
    void show_stela(e_trigger_type type, const std::string& langcode);
    void show_stela_normal(const std::string& langcode);
    void show_vip_levelup(int pre, int now);
    void show_levelup(int pre, int now);
    void show_task(bool show);
    void show_select_item(const std::function<void(int)>& action);
    void show_npc_talk(int npc_id);
    void show_camp(bool show);
    void show_story(bool show);
    void show_defeated(e_defeated_reason reason);
    void show_win();
    void show_select_card();
    void show_buy_card();
    void show_inputname();
    void show_warning(int type);
    void show_account(int type);
    void show_guide(const std::string& name);
    void show_guide_image(const std::string& path);
    void hide_guide_image();
    void show_net_error();
    void hide_net_error();
    /// The game has no large map; scripts may still ask for it.
    void show_map(bool /*show_teleport*/) {}
    void show_drop_root(bool show);
    void show_decompose_root(const item_list& items);
    ui_add_reward& m_add_reward() const;

    /// Frames a button for the tutorial; `next` runs once it has been pressed.
    void show_point(const std::string& buttonpath, e_point_type type, const callback& next);
    /// Puts the small pointer on the node at a path below the root.
    void point(std::string_view path);

    // The whole screen

    void black_to(float time);
    void black_from(float time);
    void set_mask(bool cannotOperate);
    void hide_others_ui();
    void hide_detailed();
    /// Closes every dialog, pop-up and overlay, and the defeat and win panels. The stack stays.
    void clear_all();

    // Utilities

    static void switch_tweens(node& root, bool on);
    static void play_effect(node& root, bool play);
    /// Plays a clip of the node's `puppet`.
    static void play_live2d(node& ts, const std::string& anim, bool loop);
    static void pause_live2d(node& ts, bool pause);
    static std::string set_color(std::string_view value, std::string_view color_code);

    // Dragging (ui_manager_drag.cpp)

    /// Lets `obj` be dragged: a copy of what `InitCloneObj` answers follows the pointer. The callbacks may be empty.
    void AddDrag(node& obj, const std::function<node&()>& InitCloneObj, const callback& BeginDrag,
                 const callback& OnDrag, const callback& EndDrag);
    vec2 GetDragLocalPos() const { return m_drag_obj->local_position(); }
    vec2 GetDragLocalMove() const { return GetDragLocalPos() - m_drag_start_pos; }

    // Caption colours for buttons of each kind.
    static constexpr color m_button_yellow{124 / 255.F, 71 / 255.F, 3 / 255.F, 1};
    static constexpr color m_button_green{3 / 255.F, 108 / 255.F, 11 / 255.F, 1};
    static constexpr color m_button_red{108 / 255.F, 3 / 255.F, 3 / 255.F, 1};
    static constexpr color m_button_white = k_white;
    static constexpr color m_button_purple{75 / 255.F, 3 / 255.F, 108 / 255.F, 1};
    static constexpr color m_button_grey{45 / 255.F, 45 / 255.F, 45 / 255.F, 1};

    ref<node> m_root;
    ref<node> m_res_root;  ///< Holds the stack panels.
    std::vector<std::string> m_other_ui;
    ref<node> m_light_mask;
    ref<node> m_u3d_show;  ///< The set on which the hero's preview stands.
    ref<node> m_drag_obj;
    bool m_wait_ui = false;

private:
    ref<node> find_or_load(const std::string& name);
    void read_panels_ahead();
    void play_first_open_story(const std::string& name);
    void BeginDrag(node& cloneObj, const callback& action);
    void OnDrag(vec2 pointer, const callback& action);
    void EndDrag(const callback& action);
    void cancel_drag();

    std::vector<ref<node>> m_ui_stask;  ///< The top is last.
    std::deque<callback> m_ui_queue;
    ref<node> m_drag_source;
    vec2 m_drag_start_pos{0};
    bool m_drag_start = false;
    bool m_drawing_prepared = false;
};

}  // namespace dw
