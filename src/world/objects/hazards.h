#pragma once

#include <memory>

#include "platform/physics/collider.h"

namespace dw {

class skill;
class unit;

/// An actor that fires the first skill of its row and then dies.
class hazard : public component {
public:
    void fields(field_list& f) override;
    void start() override;
    virtual void remove_obj();

    ref<unit> m_unit;
    std::shared_ptr<skill> m_skill;
    bool m_chain = false;  ///< A skill hit sets it off.

protected:
    void remove_after_skill();
};

/// A timed bomb.
class unit_timer : public hazard {
public:
    void fields(field_list& f) override;
    void start() override;

    /// Lights the fuse.
    void start_fuse();
    void release_skill();
    void chain();

    float m_time = 0;
    bool m_release = false;  ///< It has gone off.
    bool m_auto = false;     ///< The fuse is lit from the start.
};

/// A trap with a number of charges, sprung by enemies that stand in its trigger.
class unit_trap : public hazard, public trigger_listener {
public:
    void fields(field_list& f) override;
    void update() override;
    void on_trigger_stay(collider& other) override;
    void remove_obj() override;

    void release_skill();
    void chain();

    int m_trigger_num = 5;
    bool m_release = false;  ///< An enemy touched it in this frame.
};

}  // namespace dw
