#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace dw {

/// File or folder names with a hash of their contents.
using hash_table = std::map<std::string, std::string>;

/// What one job read and wrote when it last succeeded.
struct job_record {
    std::string m_recipe;  ///< a hash of the step's version, its code and the names of the job's sources
    hash_table m_inputs;
    hash_table m_outputs;
};

/// What the last bake did, kept beside its results so that the next one does only what has changed.
struct ledger {
    /// A missing or damaged file gives an empty ledger, and so a full bake.
    static ledger load(const std::filesystem::path& file);
    void save(const std::filesystem::path& file) const;

    std::map<std::string, job_record> m_jobs;
    hash_table m_packages;
};

}  // namespace dw
