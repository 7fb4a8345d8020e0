#include "platform/widgets/controls/button.h"
#include "platform/widgets/widget_system.h"
#include "ui/framework/ui_manager.h"

namespace dw {

void ui_manager::AddDrag(node& obj, const std::function<node&()>& InitCloneObj, const callback& on_begin,
                         const callback& on_drag, const callback& on_end) {
    pointer_events& events = obj.get_or_add<pointer_events>();
    events.m_on_begin_drag.set(this, [this, &obj, InitCloneObj, on_begin](const pointer_event&) {
        cancel_drag();
        m_drag_source = obj;
        BeginDrag(InitCloneObj(), on_begin);
    });
    // A drag whose copy has gone, or has been replaced by another finger's, is over.
    events.m_on_drag.set(this, [this, &obj, on_drag](const pointer_event& happening) {
        if (m_drag_source == &obj) OnDrag(happening.m_position, on_drag);
    });
    events.m_on_end_drag.set(this, [this, &obj, on_end](const pointer_event&) {
        if (m_drag_source == &obj) EndDrag(on_end);
    });
}

void ui_manager::BeginDrag(node& cloneObj, const callback& action) {
    m_drag_obj = cloneObj.clone(m_root);
    m_drag_obj->reset_local();
    m_drag_obj->get_or_add<rect>().m_ghost = true;
    m_drag_obj->set_active(true);
    m_drag_start = true;
    if (action) action();
}

void ui_manager::OnDrag(vec2 pointer, const callback& action) {
    m_drag_obj->set_position(use<widget_system>().to_world(pointer));
    if (std::exchange(m_drag_start, false)) m_drag_start_pos = GetDragLocalPos();
    if (action) action();
}

void ui_manager::EndDrag(const callback& action) {
    if (action) guarded("the end of a drag", action);
    cancel_drag();
}

void ui_manager::cancel_drag() {
    // The start of a drag may have switched its icon's button off, for an end that will now never come.
    if (const ref<button> source = m_drag_source ? m_drag_source->get<button>() : nullptr) source->set_enabled(true);
    m_drag_source = nullptr;
    if (m_drag_obj) std::exchange(m_drag_obj, nullptr)->destroy();
}

}  // namespace dw
