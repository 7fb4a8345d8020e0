/*
 * Stores the ledger as one JSON file, using conversions that the macros below generate from the
 * listed fields.
 */
#include "ledger.h"

#include <nlohmann/json.hpp>

#include "platform/formats/files.h"

namespace dw {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(job_record, m_recipe, m_inputs, m_outputs)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ledger, m_jobs, m_packages)

ledger ledger::load(const std::filesystem::path& file) {
    try {
        // A missing file becomes empty text, which fails to parse and so is caught like a damaged
        // one.
        return nlohmann::json::parse(read_file(file).value_or("")).get<ledger>();
    } catch (const nlohmann::json::exception&) {
        return {};
    }
}

void ledger::save(const std::filesystem::path& file) const { write_file(file, nlohmann::json(*this).dump()); }

}  // namespace dw
