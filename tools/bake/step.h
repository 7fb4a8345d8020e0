#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// One run of a step. Whatever the step reads through it is remembered, and the job runs again only when some of
/// that changes. Jobs run side by side on several threads. Names are relative to the content folder.
class bake_job {
public:
    bake_job(std::filesystem::path content_folder, std::vector<std::string> sources);

    /// The source file: "model/actor/snag.model". The first one, for a step that groups.
    const std::string& source() const { return m_sources.front(); }
    /// All of a group's source files, sorted.
    const std::vector<std::string>& sources() const { return m_sources; }
    /// The source without its extension: "model/actor/snag".
    std::string asset_path() const;
    /// The contents of the source.
    const std::string& text() { return read(source()); }

    /// The contents of another file, such as an include. Throws when it is missing, or when the name, which comes from
    /// a source, is absolute or holds "..".
    const std::string& read(const std::string& name);
    /// The contents of a file that the build hands in from outside the content, by its absolute path.
    const std::string& read_installed(const std::filesystem::path& file);
    /// The files below a content folder, as names that read() takes.
    std::vector<std::string> list(const std::string& folder);
    const std::filesystem::path& content_folder() const { return m_content_folder; }

    /// Adds an output: "model/actor/snag.glb". A job may write any number, also none.
    void write(std::string name, std::string bytes);

    /// Ends the job with the error "source:line: message". Any other exception ends it likewise.
    [[noreturn]] void fail(int line, std::string_view message) const;

    /// The files read, and the folders listed (ending in '/'), with their contents.
    const std::map<std::string, std::string>& inputs() const { return m_inputs; }
    const std::map<std::string, std::string>& outputs() const { return m_outputs; }

private:
    const std::string& remember(const std::string& name, const std::filesystem::path& file);

    std::filesystem::path m_content_folder;
    std::vector<std::string> m_sources;
    std::map<std::string, std::string> m_inputs;
    std::map<std::string, std::string> m_outputs;
};

/// Turns the sources of one extension into assets. Sources that no step claims are copied as they are.
struct bake_step {
    std::string m_extension;  ///< without the dot
    /// Raise this to bake the step's sources again. Editing the step's own code (its file, or its whole folder when
    /// it has one below tools/bake) does so by itself.
    int m_version = 1;
    std::function<void(bake_job&)> m_run;
    /// Optional: sources for which this gives the same text are baked by one job.
    std::function<std::string(const std::string& source)> m_group = nullptr;
};

/// Define one in the step's .cpp file:
///     const bake_step_registration k_step({.m_extension = "model", .m_version = 1, .m_run = bake_model});
struct bake_step_registration {
    explicit bake_step_registration(bake_step step, std::source_location where = std::source_location::current());

    static const std::vector<const bake_step_registration*>& all();

    bake_step m_step;
    std::string m_code_file;
};

}  // namespace dw
