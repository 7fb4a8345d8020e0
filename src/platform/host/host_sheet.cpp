/*
 * Shows a host window from a template and reports once how it ended, by a button's method or by
 * its timer.
 */
#include "platform/host/host_sheet.h"

#include "platform/scene/node_template.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace dw {

DW_COMPONENT(host_sheet);

host_sheet& host_sheet::open(std::string_view path, const std::string& detail) {
    node& root = instantiate(path);
    root.keep_alive();
    host_sheet& sheet = *root.get<host_sheet>();
    if (sheet.m_detail) sheet.m_detail->set_text(detail);
    return sheet;
}

void host_sheet::fields(field_list& f) {
    f("detail", m_detail);
    f("time_bar", m_time_bar);
    f("seconds", m_seconds);
}

void host_sheet::methods(method_list& m) {
    m("accept", this, &host_sheet::accept);
    m("dismiss", this, &host_sheet::dismiss);
}

void host_sheet::update() {
    // Without a duration the sheet waits for the player.
    if (m_seconds <= 0) return;
    m_elapsed += real_delta_time();
    if (m_time_bar) m_time_bar->m_fill = clamp01(m_elapsed / m_seconds);
    if (m_elapsed >= m_seconds) accept();
}

void host_sheet::end(bool accepted) {
    // The timer and a button may both end the sheet; whichever comes second stops here, so
    // listeners hear one outcome.
    if (is_doomed()) return;
    owner().destroy();
    m_on_end(accepted);
}

}  // namespace dw
