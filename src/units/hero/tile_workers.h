#pragma once

#include "platform/scene/node.h"

// Work on the grid for actors other than the hero. Their scripts set it off with "event_action".

namespace dw {

class node_template;

/// Base of the two workers: it keeps a marker over the next cell ahead while that cell will do.
class tile_worker : public component {
public:
    void fields(field_list& f) override;
    void on_destroy() override;

    bool m_search = true;

protected:
    /// Makes the marker, and has the script event of that name call `release`.
    void begin(const std::string& script_event, callback release);
    void look_ahead();
    void mark(bool qualifies);

    vec3 m_pos{};  ///< The centre of the cell ahead.

private:
    std::shared_ptr<node_template> m_tag_res;
    ref<node> m_tag;
};

/// Digs the rock ahead, on the event "dig".
class unit_dig : public tile_worker {
public:
    void fields(field_list& f) override;
    void start() override;
    void update() override;

    void search();
    bool can_dig() const;
    void release();

private:
    std::shared_ptr<node_template> m_effect;
};

/// Puts a unit on the free cell ahead, on the event "place".
class unit_place : public tile_worker {
public:
    void fields(field_list& f) override;
    void start() override;

    void Update_ex();
    void search();
    bool can_place() const;
    bool exist_unit(vec3 pos) const;
    void release();

private:
    int m_unit_id = 0;
};

}  // namespace dw
