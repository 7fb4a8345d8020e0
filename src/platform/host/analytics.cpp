/*
 * Appends each event to a local file as one line of JSON, dropping those sent before the start.
 */
#include "platform/host/analytics.h"

#include <fstream>

#include "platform/formats/json.h"

namespace dw {

void file_analytics::start(const std::string&, const std::string&) { m_started = true; }

void file_analytics::send(const std::string& name, const parameters& values) {
    // The temporary stream closes with the statement, so each line is handed over at once.
    if (m_started) std::ofstream(m_file, std::ios::app) << json_text({{"event", name}, {"values", values}}) << '\n';
}

}  // namespace dw
