/*
 * Turns the content folder into the packages that the game loads, redoing only what has changed.
 * Sources are grouped into jobs by the step that claims their extension, and worker threads bring
 * the jobs up to date, writing loose files. Once the workers are done, a single thread gathers the
 * outputs, deletes stale files, packs the rest and saves the ledger. The ledger holds hashes of
 * each job's recipe, inputs and outputs, and the next bake compares against them to decide what
 * may be skipped.
 */
#include "baker.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "ledger.h"
#include "platform/assets/package.h"
#include "platform/formats/encoding.h"
#include "platform/formats/files.h"
#include "platform/formats/text.h"
#include "step.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

// Serves every source whose extension no step claims: the bytes go out unchanged under the
// source's own name.
const bake_step k_copy_step{.m_extension = "", .m_run = [](bake_job& job) { job.write(job.source(), job.text()); }};

struct planned_job {
    // The source's path, or for a grouping step the extension, a colon and the group's name.
    std::string m_key;
    const bake_step* m_step = nullptr;
    std::string m_step_hash;
    std::vector<std::string> m_sources;
    std::optional<job_record> m_record;  ///< set once the job's outputs are in place
    // Filled when the job failed, in which case m_record stays empty.
    std::string m_error;
    std::string m_cause;  ///< what the step said, before the job's source was put in front of it
};

void for_each_parallel(std::vector<planned_job>& jobs, const std::function<void(planned_job&)>& work) {
    // Hands each index to exactly one worker. It is declared before the workers, so it outlives
    // them: the vector's destructor joins the threads, and the function returns only when every
    // job is done. The work must not let an exception out, since one that leaves a thread ends the
    // process.
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> workers;
    // The count of processors may be reported as 0, hence the lower bound of one.
    for (unsigned count = std::max(1u, std::thread::hardware_concurrency()); count > 0; --count) {
        workers.emplace_back([&] {
            for (std::size_t index; (index = next++) < jobs.size();) work(jobs[index]);
        });
    }
}

/// Covers a step's version and code. The baker's own timestamp would not do: it links the whole game.
std::string hash_step(const bake_step_registration& entry, const fs::path& content_folder) {
    constexpr std::string_view k_home = "tools/bake/";
    std::string text = std::to_string(entry.m_step.m_version);
    // The path is cut after the last tools/bake/. A step in actors/x.cpp is hashed with every file
    // of actors, so a changed helper there reruns it, while a step directly in tools/bake covers
    // its own file alone. If the path has no such part, only the version counts.
    if (const std::size_t at = entry.m_code_file.rfind(k_home); at != std::string::npos) {
        const fs::path own_file = entry.m_code_file.substr(at + k_home.size());
        const fs::path folder = content_folder / ".." / k_home / own_file.parent_path();
        const auto files = own_file.has_parent_path() ? list_files(folder) : std::vector{own_file.string()};
        for (const std::string& file : files) text += read_file(folder / file).value_or("");
    }
    return md5_hex(text);
}

class baker {
public:
    baker(fs::path content_folder, const fs::path& baked_folder)
        : m_content(std::move(content_folder)),
          m_loose(baked_folder / "loose"),
          m_packages(baked_folder / "packages"),
          m_ledger_file(baked_folder / "ledger.json"),
          m_previous(ledger::load(m_ledger_file)) {}

    bake_report run() {
        // Should this bake be interrupted, the next one must not trust files that it may have replaced.
        fs::remove(m_ledger_file);
        // The constructor has already read the old ledger into memory, so deleting the file loses
        // nothing for this run.
        auto jobs = plan();
        for_each_parallel(jobs, [this](planned_job& job) { bring_up_to_date(job); });
        const hash_table outputs = gather_outputs(jobs);
        // Outputs of failed jobs are not in the table, so their old loose files go too, and no
        // package can carry a stale asset.
        remove_all_but(m_loose, outputs);
        pack(outputs);
        // Saved last, when everything it vouches for is in place.
        m_current.save(m_ledger_file);
        return {static_cast<int>(jobs.size()), m_jobs_run, std::move(m_errors)};
    }

private:
    std::vector<planned_job> plan() const {
        std::map<std::string, planned_job, std::less<>> blanks;
        for (const auto* entry : bake_step_registration::all()) {
            planned_job& blank = blanks[entry->m_step.m_extension];
            blank.m_step = &entry->m_step;
            blank.m_step_hash = hash_step(*entry, m_content);
        }
        // The copy step has no hash of its own, so its jobs are judged by their sources alone.
        blanks[""].m_step = &k_copy_step;

        // Sorted by key, which keeps the order of jobs, and with it the order of errors, the same
        // whatever the threads do.
        std::map<std::string, planned_job> by_key;
        for (const std::string& source : list_files(m_content)) {
            const auto claimed = blanks.find(extension_of(source));
            const planned_job& blank = claimed == blanks.end() ? blanks[""] : claimed->second;
            const bake_step& step = *blank.m_step;
            const std::string key = step.m_group ? step.m_extension + ":" + step.m_group(source) : source;
            // The blank is copied for the first source of a key. Later sources of the same group
            // only join the list.
            planned_job& job = by_key.try_emplace(key, blank).first->second;
            job.m_key = key;
            job.m_sources.push_back(source);
        }
        std::vector<planned_job> jobs;
        jobs.reserve(by_key.size());
        for (auto& [key, job] : by_key) jobs.push_back(std::move(job));
        return jobs;
    }

    void bring_up_to_date(planned_job& job) {
        // Changes when the step's code or version does, or when a group gains or loses a source.
        // The contents of the sources are not in it, as still_holds compares those one by one.
        const std::string recipe = md5_hex(job.m_step_hash + join_list(job.m_sources));
        const auto previous = m_previous.m_jobs.find(job.m_key);
        if (previous != m_previous.m_jobs.end() && still_holds(previous->second, recipe)) {
            job.m_record = previous->second;
            return;
        }
        // Failed jobs are counted too.
        ++m_jobs_run;
        try {
            job.m_record = execute(job, recipe);
        } catch (const std::exception& error) {
            job.m_cause = error.what();
            // A message that already opens with one of the job's sources is kept as it is.
            // Otherwise the first source goes in front: "bad mesh" becomes "a.model: bad mesh".
            // Equality of m_error and m_cause later tells gather_outputs that the job blames its
            // own source.
            const auto named = [&](const std::string& source) { return job.m_cause.starts_with(source); };
            job.m_error =
                std::ranges::any_of(job.m_sources, named) ? job.m_cause : job.m_sources.front() + ": " + job.m_cause;
        }
    }

    // Looks at everything the job read last time, not just its sources. Outputs are only checked
    // for being there, not for their contents.
    bool still_holds(const job_record& record, const std::string& recipe) {
        const auto unchanged = [&](const auto& input) { return hash_input(input.first) == input.second; };
        const auto present = [&](const auto& output) { return fs::exists(m_loose / output.first); };
        return record.m_recipe == recipe && std::ranges::all_of(record.m_inputs, unchanged) &&
               std::ranges::all_of(record.m_outputs, present);
    }

    /// Remembered, because many jobs share the same large inputs.
    std::string hash_input(const std::string& name) {
        // Held while the file is read, so a second worker that wants the same file waits for the
        // hash instead of reading it again.
        const std::lock_guard lock(m_input_mutex);
        const auto [entry, is_new] = m_input_hashes.try_emplace(name);
        if (is_new) {
            const fs::path path = m_content / name;
            // A name ending in a slash is a folder, and its hash covers the list of files in it:
            // adding or removing one counts as a change, editing one does not.
            const auto contents = name.ends_with('/') ? join_list(list_files(path)) : read_file(path);
            // No md5 text equals this word, so a job whose input has vanished is run again.
            entry->second = contents ? md5_hex(*contents) : "missing";
        }
        return entry->second;
    }

    job_record execute(const planned_job& planned, const std::string& recipe) const {
        bake_job job(m_content, planned.m_sources);
        // Read up front, so each source is among the recorded inputs even if the step never looks
        // at it.
        for (const std::string& source : planned.m_sources) job.read(source);
        planned.m_step->m_run(job);

        job_record record{recipe, {}, {}};
        for (const auto& [name, contents] : job.inputs()) record.m_inputs[name] = md5_hex(contents);
        for (const auto& [name, contents] : job.outputs()) {
            // Reached only after the step has returned, so a step that throws writes no loose
            // files here.
            write_file(m_loose / name, contents);
            record.m_outputs[name] = md5_hex(contents);
        }
        return record;
    }

    /// Whether a step's message opens with the place of a source ("model/actor/goblins.model:23: ...").
    bool names_a_source(const std::string& message) const {
        const std::size_t end = message.find(':');
        std::error_code unreadable;
        // The form with an error code answers false for a name the file system rejects, where the
        // other would throw.
        return end != std::string::npos && end > 0 &&
               fs::is_regular_file(m_content / message.substr(0, end), unreadable);
    }

    /// Enters the finished jobs in the ledger. Two that make the same asset are both left out, to be run again.
    /// A fault of a file that other jobs read too, such as a model that several pictures use, is told once: by the
    /// file's own job, or else by the first job that met it.
    hash_table gather_outputs(const std::vector<planned_job>& jobs) {
        hash_table outputs;
        std::map<std::string, const planned_job*> makers;
        std::set<std::string> told;
        // A pass of its own, because a file's own job may come later in the order than the jobs
        // that merely use the file.
        for (const planned_job& job : jobs)
            if (!job.m_record && job.m_error == job.m_cause) told.insert(job.m_cause);
        for (const planned_job& job : jobs) {
            if (!job.m_record) {
                const bool own = job.m_error == job.m_cause;
                // If two pictures fail with the same "a.model:3: ..." message, the first is
                // reported and the second is not, and neither is if a.model's own job said it.
                // Messages that name no file are always reported.
                if (own || !names_a_source(job.m_cause) || told.insert(job.m_cause).second)
                    m_errors.push_back(job.m_error);
                continue;
            }
            m_current.m_jobs[job.m_key] = *job.m_record;
            for (const auto& [name, hash] : job.m_record->m_outputs) {
                outputs[name] = hash;
                const std::string path(without_extension(name));
                // The extension is left out of the key, so two files of one package that differ
                // only in extension count as the same asset.
                const auto [maker, is_first] =
                    makers.try_emplace(package_name_of(path) + "/" + std::string(file_name_of(path)), &job);
                if (is_first) continue;
                m_errors.push_back(fmt::format("{}: the asset \"{}\" is also made by {}", job.m_sources.front(), path,
                                               maker->second->m_sources.front()));
                m_current.m_jobs.erase(job.m_key);
                m_current.m_jobs.erase(maker->second->m_key);
            }
        }
        return outputs;
    }

    static void remove_all_but(const fs::path& folder, const hash_table& wanted) {
        for (const std::string& file : list_files(folder)) {
            if (!wanted.contains(file)) fs::remove(folder / file);
        }
    }

    void pack(const hash_table& outputs) {
        std::map<std::string, hash_table> members;
        for (const auto& output : outputs) members[package_name_of(output.first)].insert(output);

        std::string manifest;
        for (const auto& [name, files] : members) {
            pack_one(name, files);
            // Assets name each other by path and are found on demand, so no package needs another opened first.
            manifest += name + "\n";
        }
        // The manifest's package is not in the table, so this deletes the old one. It therefore
        // has to come before the manifest is written.
        remove_all_but(m_packages, m_current.m_packages);
        write_zip(m_packages / k_manifest_package, {{"manifest.txt", manifest}});
    }

    void pack_one(const std::string& name, const hash_table& files) {
        // Done before the early return, so an oversized asset is reported on every bake and not
        // just when its package changes.
        check_sizes(files);
        std::string summary;
        for (const auto& [file, hash] : files) summary += file + hash;
        m_current.m_packages[name] = md5_hex(summary);
        // A package that is new to the ledger yields an empty hash here, which never matches.
        if (m_previous.m_packages[name] == m_current.m_packages[name] && fs::exists(m_packages / name)) return;

        std::vector<zip_entry> entries;
        // Entries carry the bare file name without its folder, which is why gather_outputs looks
        // for clashes by package and file name.
        for (const auto& [file, hash] : files) {
            entries.push_back({std::string(file_name_of(file)), read_file(m_loose / file).value_or("")});
        }
        write_zip(m_packages / name, entries, e_zip_method::stored);
    }

    /// The game refuses an asset larger than its kind allows, so the baker does too.
    void check_sizes(const hash_table& files) {
        for (const auto& [file, hash] : files) {
            std::error_code unreadable;
            const std::uintmax_t size = fs::file_size(m_loose / file, unreadable);
            // An oversized file is reported but still packed.
            if (unreadable || size <= largest_asset_of_kind(extension_of(file))) continue;
            m_errors.push_back(
                fmt::format("{}: the asset is {} bytes, more than the game reads of its kind", file, size));
        }
    }

    fs::path m_content;
    fs::path m_loose;
    fs::path m_packages;
    // Has to stay above m_previous, which is loaded from it during construction.
    fs::path m_ledger_file;
    ledger m_previous;
    ledger m_current;
    // Guards m_input_hashes, which all workers share.
    std::mutex m_input_mutex;
    hash_table m_input_hashes;
    std::atomic<int> m_jobs_run = 0;
    // Added to only after the workers have finished, so it needs no lock.
    std::vector<std::string> m_errors;
};

}  // namespace

bake_report bake_content(const fs::path& content_folder, const fs::path& baked_folder) {
    // Checked before the baker exists, so a wrong path leaves the baked folder and its ledger
    // untouched.
    if (!fs::is_directory(content_folder)) throw format_error(content_folder.string() + " is not a folder");
    return baker(content_folder, baked_folder).run();
}

}  // namespace dw
