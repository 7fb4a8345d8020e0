// Where the save is kept, which copy is read, and what happens when one cannot be.

#include "core/data/game_data.h"
#include "core/sys.h"
#include "online/recharge_manager.h"
#include "platform/formats/files.h"
#include "platform/formats/xml.h"
#include "platform/store/store.h"
#include "player/local_flags.h"
#include "player/missions/task_manager.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "units/combat/skill.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

// Backup types. The number opens the file name in unused_backup_file() and tells output_data()
// which copy to read.
constexpr int k_cloud_backup = 1;
constexpr int k_local_backup = 2;
// Not a backup type, although it equals k_local_backup: this is the mode check_data() hands to
// show_account().
constexpr int k_choose_save_mode = 2;
constexpr float k_loss_alert_delay = 3;
/// A warning names this many corrections at most; the backup holds the rest.
constexpr std::ptrdiff_t k_corrections_named = 20;

std::string local_text() { return use<store>().get(config().m_save_id()); }

bool is_from_other_distribution(const std::string& text) {
    const xml_file document(text, "the cloud save");
    // A save without a save_id node counts as this distribution's own. Only an id that is present
    // and differs makes the answer true.
    const pugi::xml_node owner = document.root("player").child("save_id");
    return owner && owner.attribute("id").value() != config().m_save_id();
}

std::filesystem::path unused_backup_file(int type) {
    const std::string stem = fmt::format("{}-{}", type, game().now().format("yyyy-MM-ddTHH-mm-ss"));
    std::filesystem::path file = use<store>().folder() / (stem + ".txt");
    // The stamp has whole seconds, so two backups of one type can ask for the same name. The first
    // gets "1-<stamp>.txt", the next "1-<stamp>-2.txt", then "-3", so no earlier backup is
    // overwritten.
    for (int copy = 2; exists(file); ++copy) file.replace_filename(fmt::format("{}-{}.txt", stem, copy));
    return file;
}

void set_cloud_text_aside(player& me) {
    // The flag is the fallback for a backup file that could not be written. Either way the text is
    // stored before the clear below, after which load() sees no cloud save and goes on to the
    // local one.
    if (!me.output_data(k_cloud_backup)) set_flag("unreadable_cloud", me.m_data_temp);
    me.m_data_temp.clear();
}

/// A save with values out of range is played as corrected, and its original kept like an unreadable one.
void keep_original_of_corrected(player& me, const std::vector<std::string>& corrections, int type,
                                const std::string& original, const char* flag) {
    if (corrections.empty()) return;
    // With 23 corrections, 20 are named and the text ends in "; and 3 more". The minimum also
    // keeps begin() + named within the vector.
    const auto named = std::min<std::ptrdiff_t>(std::ssize(corrections), k_corrections_named);
    const std::string more =
        named < std::ssize(corrections) ? fmt::format("; and {} more", std::ssize(corrections) - named) : "";
    log_warning("The {} save held what no play makes, and was brought into range: {}{}",
                type == k_cloud_backup ? "cloud" : "local",
                fmt::join(corrections.begin(), corrections.begin() + named, "; "), more);
    // output_data() reads the original from m_data_temp or the store, not from the parameter, so
    // this must run before either is overwritten.
    if (!me.output_data(type)) set_flag(flag, original);
}

/// What the store could not read at this start is told once, with the name of the file that keeps it.
void tell_of_what_the_store_kept_aside() {
    store& saved = use<store>();
    const std::vector<std::filesystem::path> kept = saved.take_set_aside();
    if (kept.empty()) return;
    // Said again now that the log file is open, which it is not yet while the store opens.
    for (const std::filesystem::path& file : kept)
        log_warning("What the store could not read at this start is kept in {}", file.string());
    // The store file itself is the last to be kept aside, and the one that matters.
    const std::string first = (saved.began_anew() ? kept.back() : kept.front()).filename().string();
    // With three files kept and the store begun anew, the last one is named, followed by "(+2)".
    const std::string named = kept.size() == 1 ? first : fmt::format("{} (+{})", first, kept.size() - 1);
    const std::string text =
        config().get_t_language(saved.began_anew() ? "t_store_damaged" : "t_store_set_aside", named);
    // The text is captured by value because it is shown long after this function has returned:
    // first the delay passes, then next_ui() waits until the HUD is on top.
    bus().add_delay_action("store_tip", k_loss_alert_delay,
                           [text] { ui().next_ui([text] { ui().show_alert(tr("t_shop_tips_02"), text); }); });
}

void give_up_on_cloud_text(player& me, const std::exception& reason) {
    log_warning("The cloud save cannot be read: {}", reason.what());
    log_error("Load Error and Clear Cloud Data");
    set_cloud_text_aside(me);
}

}  // namespace

// The local copy is written and flushed before any upload, so it does not depend on the network.
// The upload carries the same text, compressed because load_cloud() and check_data() decompress
// what they get.
void player::save() {
    const std::string text = save_text();
    save_local();
    use<store>().set(config().m_save_id(), text);
    use<store>().flush();
    log_info("save...");
    if (hasbind && !m_hold_uploads && !game().Offline()) save_cloud(sys::CompressGZip(text));
}

void player::save_local() {
    save_loadout();

    set_flag_pairs("quick_bar", m_quick_bar);
    set_flag_pairs("supplies", m_supplies_record);
}

// The cloud save comes first, and the local one is read only when there is no bound account, no
// cloud text, or a cloud text that load_cloud() turned down. False means that neither was read and
// the profile is the cleared one.
bool player::load() {
    tell_of_what_the_store_kept_aside();
    clear_profile();
    return (hasbind && !m_data_temp.empty() && load_cloud()) || load_local();
}

/// Back to a profile that nothing was read into. The account stays.
void player::clear_profile() {
    // Assigns only the profile_state part of the player. load() tests hasbind and m_data_temp
    // right after this call, so neither may move into that base.
    static_cast<profile_state&>(*this) = {};
    cancel_timers();
    // One minute in the past rather than now.
    m_hangup_time = m_hangup_equip_time = m_hangup_ticket_time = game().m_systime.add_minutes(-1);
    init_missions();
    game().m_task_manager->m_tasks.clear();

    unit_data& data = hero();
    data.m_level = need(data.m_t_unit, "the hero's row").m_level;
    data.m_items.assign(k_bag_start, nullptr);
    // The list is emptied before the loop starts, so remove_skill() runs while the hero already
    // holds no books, and the loop walks a list of its own.
    for (const auto& book : std::exchange(data.m_skill_books, {})) remove_skill(book->get_skill());
}

// False sends load() on to the local save, so each failing path must leave a clear profile. The
// check for another distribution comes before read_text() and has changed nothing yet; the catch
// has to clear.
bool player::load_cloud() {
    try {
        const std::string text = sys::DeCmpressGZip(m_data_temp);
        if (is_from_other_distribution(text)) {
            log_warning("The cloud save belongs to another distribution and is set aside");
            set_cloud_text_aside(*this);
            return false;
        }
        keep_original_of_corrected(*this, read_text(text), k_cloud_backup, m_data_temp, "unreadable_cloud");
        return true;
    } catch (const std::exception& error) {
        give_up_on_cloud_text(*this, error);
        // read_text() may have filled part of the profile before it threw, and load_local() must
        // not build on that.
        clear_profile();
        return false;
    }
}

bool player::load_local() {
    // No save at all is a new player, not a loss: nothing is erased and no alert is queued.
    if (!use<store>().has(config().m_save_id())) return false;
    try {
        keep_original_of_corrected(*this, read_text(local_text()), k_local_backup, local_text(), "unreadable_local");
        return true;
    } catch (const std::exception& error) {
        log_warning("The local save cannot be read: {}", error.what());
        log_error("Load Error and Clear Local Data");
    }
    // Both the text and the backup have to be taken here, as erase_all() below removes the save
    // they are read from.
    const std::string unreadable = local_text();
    const bool backed_up = output_data(k_local_backup);
    bus().add_delay_action("tip", k_loss_alert_delay, [] {
        ui().next_ui([] { ui().show_alert(tr("t_shop_tips_02"), tr("t_localization_545")); });
    });
    // Orders that were paid for are not the save's, and outlast it.
    const std::optional<std::string> orders = flag_text(k_kept_orders_flag);
    // The order matters: the orders are read before the store is emptied, and both flags are set
    // after it, or they would be erased with the rest.
    use<store>().erase_all();
    if (orders) set_flag(k_kept_orders_flag, *orders);
    if (!backed_up) set_flag("unreadable_local", unreadable);
    clear_profile();
    return false;
}

// True means that nothing is left to rescue: the file was written, or there was no content. On
// false the callers put the text into a flag instead. Cloud text is compressed already and local
// text is compressed here, so both kinds of file have one format.
bool player::output_data(int type) {
    const std::string content = type == k_cloud_backup ? m_data_temp
                                : local_text().empty() ? ""
                                                       : sys::CompressGZip(local_text());
    return content.empty() || guarded("backing up the save", [&] { write_file(unused_backup_file(type), content); });
}

// False only when both saves have text and the texts differ; the player is then asked which one to
// keep. When either is missing or they are equal there is nothing to choose.
bool player::check_data() {
    std::string cloud;
    try {
        cloud = sys::DeCmpressGZip(m_data_temp);
    } catch (const format_error& error) {
        // The local variable cloud is still empty after this, so the comparison below ends in true
        // and the local save stands.
        give_up_on_cloud_text(*this, error);
    }
    const std::string local = local_text();
    if (local.empty() || cloud.empty() || local == cloud) return true;
    ui().show_account(k_choose_save_mode);
    return false;
}

}  // namespace dw
