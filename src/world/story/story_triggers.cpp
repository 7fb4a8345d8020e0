#include "world/story/story_triggers.h"

#include "core/data/record.h"
#include "platform/formats/text.h"
#include "player/local_flags.h"
#include "ui/framework/ui_manager.h"
#include "units/hero/unit_work.h"
#include "world/hero_lookup.h"
#include "world/objects/unit_interact.h"
#include "world/story/story_manager.h"

namespace dw {

DW_COMPONENT(unit_story);
DW_COMPONENT(unit_story_trigger);

void story_source::tell_story(const std::string& name, const std::string& flag_prefix) {
    if (m_type == e_story_trigger::Once && !first_time(flag_prefix + name)) return;
    if (m_type == e_story_trigger::Per && std::exchange(has_played, true)) return;
    story_manager::_instance->talk(name);
}

void unit_story::Init(const std::string& type, std::string failstory, std::string sucessstory) {
    m_type = static_cast<e_story_trigger>(to_int(type));
    m_fail_strory_name = std::move(failstory);
    m_success_story_name = std::move(sucessstory);
    unit_interact& interact = at<unit_interact>(".");
    interact.Activate.add(this, [this] { show_success_story(); });
    // A refusal handler silences the interactable's own tips, so without a story of its own it would say nothing.
    if (!is_blank(m_fail_strory_name)) interact.FailActivate.add(this, [this] { show_fail_story(); });
}

void unit_story::show_success_story() {
    if (!is_blank(m_success_story_name)) tell_story(m_success_story_name, "Istory_");
}

void unit_story::show_fail_story() const {
    if (!is_blank(m_fail_strory_name)) story_manager::_instance->talk(m_fail_strory_name);
}

void unit_story_trigger::fields(field_list& f) {
    f("type", m_type, "Once Per All");
    f("story_name", m_story_name);
}

void unit_story_trigger::on_trigger_enter(collider& other) {
    const ref<unit_player> hero = hero_of(other);
    if (!hero) return;
    // A hero who digs by himself behind a panel, as the idle rewards have him do, has not been brought here: the tale
    // waits until the player walks him in, rather than speak over the panel.
    if (hero->m_unit_work && hero->m_unit_work->m_auto_dig && !ui().is_open("main_gui")) return;
    tell_story(m_story_name, "T_story_");
}

}  // namespace dw
