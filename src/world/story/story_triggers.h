#pragma once

#include <string>

#include "platform/physics/collider.h"

namespace dw {

/// How often a story is told: once in a save, once on each visit to the map, or every time.
enum class e_story_trigger { Once, Per, All };

/// Something in the world that tells a story no more often than its kind allows.
class story_source : public component {
protected:
    /// `flag_prefix` begins the name under which a story of the kind `Once` is remembered.
    void tell_story(const std::string& name, const std::string& flag_prefix);

    e_story_trigger m_type = e_story_trigger::Once;
    bool has_played = false;
};

/// On an interactable: one story for when using it fails, and one for when it succeeds.
class unit_story : public story_source {
public:
    /// A name of "" or "0" is no story.
    void Init(const std::string& type, std::string failstory, std::string sucessstory);
    void show_success_story();
    void show_fail_story() const;

private:
    std::string m_fail_strory_name;
    std::string m_success_story_name;
};

/// A volume that tells a story when the hero walks in.
class unit_story_trigger : public story_source, public trigger_listener {
public:
    void fields(field_list& f) override;
    void on_trigger_enter(collider& other) override;

private:
    std::string m_story_name;
};

}  // namespace dw
