/*
 * Decides at start-up whether the game runs on installed or downloaded content, then reads its
 * texts and tables. load comes first: it settles the version, points the asset service at the
 * downloads and reads the texts of the login steps; load_txt reads the config tables later. A
 * format_error while downloaded packages are in use makes set_downloads_aside move them away and
 * return version to the installed one, and reading goes on from there. The refused version and the
 * fingerprint of the checked packages go to the store, so they outlast the run.
 */
#include "core/data/game_data.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "core/data/reader/table_registry.h"
#include "core/data/word_filter.h"
#include "core/run_options.h"
#include "core/sys.h"
#include "online/login/content_update.h"
#include "platform/assets/assets.h"
#include "platform/assets/package.h"
#include "platform/formats/files.h"
#include "platform/formats/xml.h"
#include "platform/store/store.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_version_asset = "version/version";
// Decides which files of the data folder may be deleted or moved aside; whatever else lies there
// is left alone.
constexpr std::string_view k_package_prefix = "res_";
constexpr const char* k_update_texts = "update/t_lang_update";
/// Where downloaded packages that do not load are moved; an update cannot write there.
constexpr const char* k_set_aside_folder = ".set_aside";
/// The update that could not be installed or did not load, by the version that it was to reach. The data folder is the
/// device's, so these keys have no save-key prefix.
constexpr std::string_view k_refused_update = "refused_update";
/// The downloaded packages that were last read through with the game's readers, as `fingerprint_of` gives them.
constexpr std::string_view k_checked_downloads = "checked_downloads";

using version_numbers = std::array<int, 3>;

// Takes the first three dot-separated parts: "1.4.12" gives {1, 4, 12}, "1.4" gives nothing, and a
// fourth part is ignored.
std::optional<version_numbers> parse_version(std::string_view text) {
    const std::vector<std::string> parts = split(text, '.');
    version_numbers numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        const std::optional<int> number = i < parts.size() ? parse_int(parts[i]) : std::nullopt;
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    return numbers;
}

std::string version_in(const std::optional<asset_file>& file) {
    const asset_file& found = need(file, k_version_asset);
    const xml_file document(found.m_bytes, found.name());
    return required_attribute<std::string>(required_child(document.root("root"), "version"), "ver");
}

// Opens the version package straight from the given folder, not through the asset service, so the
// installed and the downloaded version can be read apart before either is put in use.
std::string version_in_folder(const fs::path& folder) {
    return version_in(package(folder / package_name_of(k_version_asset)).read(file_name_of(k_version_asset)));
}

/// Empty when the download is damaged, which makes it count as overtaken.
std::string downloaded_version(const fs::path& folder) {
    try {
        return version_in_folder(folder);
    } catch (const std::exception& error) {
        log_warning("The downloaded content has no readable version: {}", error.what());
        return {};
    }
}

void delete_downloaded_packages(const fs::path& folder) {
    // Listed in full before the first removal, because it is unspecified whether a directory
    // iterator notices files removed during the walk.
    const std::vector<fs::directory_entry> files{fs::directory_iterator(folder), fs::directory_iterator()};
    log_info("Discarding the downloaded content among {} files", files.size());
    for (const fs::directory_entry& file : files) {
        if (file.is_regular_file() && file.path().filename().string().starts_with(k_package_prefix)) fs::remove(file);
    }
}

/// The downloaded packages, sorted by name.
std::vector<fs::path> downloaded_packages(const fs::path& folder) {
    std::vector<fs::path> packages;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        if (file.is_regular_file() && file.path().filename().string().starts_with(k_package_prefix))
            packages.push_back(file.path());
    }
    // Directory order is unspecified; without the sort the same files could give another
    // fingerprint.
    std::ranges::sort(packages);
    return packages;
}

/// Each package's name, size and time of writing: a file changed in any way since it was read through gives another.
std::string fingerprint_of(const std::vector<fs::path>& packages) {
    std::string fingerprint;
    for (const fs::path& file : packages) {
        const auto written = fs::last_write_time(file).time_since_epoch();
        fingerprint += fmt::format("{} {} {}|", file.filename().string(), fs::file_size(file),
                                   std::chrono::duration_cast<std::chrono::nanoseconds>(written).count());
    }
    return fingerprint;
}

std::string table_text(const std::string& path) {
    std::optional<asset_file> file = use<assets>().read(path);
    if (!file) throw format_error(path + ": the table is missing");
    return std::move(file->m_bytes);
}

}  // namespace

game_data::game_data(environment_settings settings) : m_settings(std::move(settings)) {}

// Defined here, where DFA is a complete type: unique_ptr needs that to delete it, and the header
// just declares it.
game_data::~game_data() = default;

void game_data::load() {
    m_language = use<run_options>().m_language;
    log_info("Language {}", static_cast<int>(m_language));

    settle_version();
    try {
        load_update_texts();
    } catch (const format_error& error) {
        // Rethrows when there were no downloads to blame. A failure of the second read, on
        // installed content, goes to the caller.
        if (!set_downloads_aside(error.what())) throw;
        load_update_texts();
    }
    log_info("Content version {}", version);
}

void game_data::load_update_texts() {
    cvs table;
    table.load(k_update_texts, table_text(k_update_texts));
    // Cleared because this can run twice in one start: keys that came with the set-aside content
    // must not linger.
    m_language_update = {};
    read_language_table(table, m_language_update);
}

bool game_data::set_downloads_aside(const std::string& reason) {
    if (!package_mode()) return false;
    const fs::path& downloads = use<run_options>().m_data_dir;
    const std::vector<fs::path> packages = downloaded_packages(downloads);
    if (packages.empty()) return false;

    log_warning("The downloaded content does not load, and is set aside for the installed content: {}", reason);
    // Read before the packages are moved, since the version comes from one of them. An unreadable
    // version is not recorded, as there would be nothing to compare later offers with.
    if (const std::string refused = downloaded_version(downloads); !refused.empty()) refuse_update(refused);
    m_set_aside_news = true;
    // Each refusal keeps its own dated folder: nothing that was set aside is ever deleted by the game.
    const fs::path aside = unused_file(downloads / k_set_aside_folder, file_stamp(), "");
    fs::create_directories(aside);
    for (const fs::path& file : packages) fs::rename(file, aside / file.filename());
    log_warning("The downloaded packages are kept in {}", aside.string());
    // settle_version may have set version to the downloaded one, so it is read anew. use_packages
    // is repeated because the packages have left the folder since its last call.
    version = version_in_folder(use<assets>().installed_package_folder());
    use<assets>().use_packages(downloads);
    return true;
}

bool game_data::package_mode() const {
    return !use<run_options>().m_dev || (sys::_instance && sys::_instance->m_asset_test);
}

void game_data::settle_version() {
    const bool from_packages = package_mode();
    version = from_packages ? version_in_folder(use<assets>().installed_package_folder())
                            : version_in(get_asset_res(k_version_asset));
    // Checked before the comparison below: newverison_apk answers true for a malformed installed
    // version too, and the downloads would be deleted for it.
    if (!parse_version(version)) fail("the installed content version '{}' is not three numbers", version);
    if (!from_packages) return;

    const fs::path& downloads = use<run_options>().m_data_dir;
    if (fs::exists(downloads / package_name_of(k_version_asset))) {
        // A damaged version package gives an empty string here, which newverison_apk answers with
        // true, so the downloads are deleted rather than set aside.
        const std::string downloaded = downloaded_version(downloads);
        if (newverison_apk(version, downloaded)) {
            delete_downloaded_packages(downloads);
        } else {
            version = downloaded;
        }
    }
    use<assets>().use_packages(downloads);
    check_downloads();
}

void game_data::check_downloads() {
    const std::vector<fs::path> packages = downloaded_packages(use<run_options>().m_data_dir);
    if (packages.empty()) return;
    const std::string fingerprint = fingerprint_of(packages);
    store* kept = try_use<store>();
    if (kept && kept->get(k_checked_downloads) == fingerprint) return;
    try {
        for (const fs::path& file : packages) check_package_assets(file);
    } catch (const format_error& error) {
        set_downloads_aside(error.what());
        return;
    }
    if (!kept) return;
    // Reached when every package has passed; a failed set returns above and leaves the old
    // fingerprint in place.
    kept->set(k_checked_downloads, fingerprint);
    kept->flush();
}

void game_data::refuse_update(const std::string& version) {
    store* kept = try_use<store>();
    if (!kept) return;
    kept->set(k_refused_update, version);
    kept->flush();
}

bool game_data::was_refused(const std::string& version) {
    const store* kept = try_use<store>();
    return kept && kept->get(k_refused_update) == version;
}

// With 1.2.3 installed, a download of 1.2.4 stays in use. 1.2.3 and 1.2.2 count as overtaken, and
// so does 1.3.0, because a download has to share major and minor with the installation.
bool game_data::newverison_apk(std::string_view installed, std::string_view downloaded) {
    const auto ours = parse_version(installed);
    const auto theirs = parse_version(downloaded);
    if (!ours || !theirs) return true;
    const auto [major, minor, patch] = *ours;
    const auto [their_major, their_minor, their_patch] = *theirs;
    return major != their_major || minor != their_minor || patch >= their_patch;
}

void game_data::Init_mainAB() {
    if (package_mode()) use<assets>().load_manifest();
}

bool game_data::load_txt() {
    if (m_tables_loaded) return true;
    // read_tables returns the whole set before the assignment, so an exception midway leaves the
    // present tables as they were.
    const auto read_all = [this] { static_cast<config_tables&>(*this) = read_tables(table_text, int(m_language)); };
    try {
        try {
            read_all();
        } catch (const format_error& error) {
            // This rethrow goes to the outer handler, which logs and quits. After a set-aside the
            // update texts are read again too, since they may have come from the packages just
            // moved.
            if (!set_downloads_aside(error.what())) throw;
            load_update_texts();
            read_all();
        }
        m_tables_loaded = true;
    } catch (const format_error& error) {
        log_error("{}", error.what());
        if (sys::_instance) {
            game().quit_game(get_t_language_update("tables_damaged_title"), get_t_language_update("tables_damaged"));
        }
    }
    return m_tables_loaded;
}

std::string game_data::get_t_language(const std::string& id) const {
    // The title screen and its dialogs are up before the tables are.
    return translate(m_languages_s.find(id) ? m_languages_s : m_language_update, static_cast<int>(m_language), id);
}

std::string game_data::get_t_language_update(const std::string& id) const {
    const s_t_language* text = m_language_update.find(id);
    return text ? text->languages[static_cast<int>(m_language)] : id;
}

// The filter is built once and not rebuilt, so the first call belongs after load_txt has filled
// m_prohibitword.
DFA& game_data::word_filter() {
    if (!m_word_filter) m_word_filter = std::make_unique<DFA>(m_prohibitword);
    return *m_word_filter;
}

DFA& DFA::get_dfa() { return config().word_filter(); }

std::optional<asset_file> game_data::get_asset_res(std::string_view path) const {
    const std::string plain_path = replace_all(path, "\\", "/");
    std::optional<asset_file> file = use<assets>().read(plain_path);
    if (!file) log_error("Asset Not Found:{}", plain_path);
    return file;
}

std::string game_data::get_language_texture(std::string_view path) const {
    // The order must follow the values of e_language: value 1 turns "a/b/title" into
    // "ui/image/en/title", and a value above 2 makes at() throw.
    constexpr std::array k_folders{"ui/image/cn/", "ui/image/en/", "ui/image/ft/"};
    return k_folders.at(static_cast<size_t>(m_language)) + std::string(file_name_of(path));
}

}  // namespace dw
