// The layout of the save. Old saves must stay readable: add only optional things, and rename nothing.

#include "core/data/game_data.h"
#include "core/sys.h"
#include "player/items/equip.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "player/missions/mission.h"
#include "player/missions/task_manager.h"
#include "player/player.h"
#include "player/save/save_archive.h"
#include "units/combat/buffer.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

using repeats = save_archive::repeats;

/// Each piece of "res" that holds a number sets its slot. Pieces past the last slot, and slots without a number, are
/// noted.
void read_resources(save_archive root, const std::string& text, player& me) {
    // The position of a piece is its slot number, so empty pieces have to be counted too.
    const std::vector<std::string> pieces = split(text, '|');
    std::vector<int> missing;
    for (int slot = 0; slot < std::ssize(pieces); ++slot) {
        // This test comes before the one for the last slot, so empty pieces at the end of the text
        // are not reported as surplus.
        if (pieces[slot].empty()) continue;
        if (slot >= e_res_slot_max) {
            root.corrections().note(root.node(), fmt::format("res holds more than {} slots, and the rest is left out",
                                                             static_cast<int>(e_res_slot_max)));
            break;
        }
        // An unreadable piece is noted by value_of under this name and leaves its slot as it was.
        // The loop below does not report it again, because the piece is not empty.
        const std::string what = fmt::format("res slot {}", slot);
        if (const auto value = root.corrections().value_of<int>(root.node(), what, pieces[slot]))
            me.m_res[slot] = *value;
    }
    // Slots before e_res_slot_gold may be empty without a note.
    for (int slot = e_res_slot_gold; slot < e_res_slot_max; ++slot) {
        if (slot >= std::ssize(pieces) || pieces[slot].empty()) missing.push_back(slot);
    }
    if (!missing.empty())
        root.corrections().note(root.node(), fmt::format("res holds no value for slots {}", fmt::join(missing, ", ")));
}

// The joined text is what gets written. When reading, it is only a placeholder that the attribute
// replaces; if "res" is missing, required answers false and the slots stay untouched. Writing also
// gets true from required, hence the second test.
void describe_resources(save_archive root, player& me) {
    std::string text = join_list(me.m_res);
    if (root.required("res", text) && root.is_reading()) read_resources(root, text, me);
}

// One list of fields serves both directions. "level" and "exp" are required, so their absence is
// noted, while a save without an optional one reads silently and keeps the value the player came
// with. `logout_time` belongs to the caller: save_text passes the present moment, read_text a
// fallback.
void describe_attributes(save_archive root, player& me, date_time& logout_time) {
    // These two are reached through a call and a setter, so the archive works on local copies. If
    // the attribute is missing, or when writing, the setters below put the same value back.
    int activity = me.m_activity();
    bool weak = me.m_weak();

    root.required("level", me.hero().m_level);
    root.required("exp", me.m_res[e_res_slot_exp]);
    root.optional("main_chapter", me.m_main_chapter_id);
    root.optional("recover_start_time", me.m_food_start_recover_time);
    root.optional("logout_time", logout_time);
    root.optional("buy_food_count", me.m_buy_food_count);
    root.optional("buy_gold_count", me.m_buy_gold_count);
    root.optional("collect_count", me.m_collect_count);
    root.optional("ad_recover_time", me.m_ad_recover_time);
    root.optional("reset_skillbook_count", me.m_reset_skillbook_count);
    root.optional("hangup_time", me.m_hangup_time);
    root.optional("hangup_equip_time", me.m_hangup_equip_time);
    root.optional("hangup_ticket_time", me.m_hangup_ticket_time);
    root.optional("hangup_accelerate_count", me.m_hangup_accelerate_count);
    root.optional("hangup_accelerate_ad", me.m_hangup_accelerate_ad);
    root.optional("hangup_ad", me.m_hangup_ad);
    root.optional("name", me.m_playername);
    root.optional("activity", activity);
    // This follows "exp" on purpose of order: when "res" holds a readable piece for
    // e_res_slot_exp, that piece replaces what "exp" gave.
    describe_resources(root, me);
    root.optional("vip", me.m_vip);
    root.optional("weak", weak);
    root.optional("weak_remain_time", me.m_weak_remain);
    root.optional("normal_exit", me.m_normal_exit);
    root.optional("die_times", me.m_die_times);
    root.optional("explorations_count", me.m_explorations_count);

    me.set_activity(activity);
    me.set_weak(weak);
}

// Writing makes one "gift_first_charge_reward" list, but reading goes through every one present.
// They all fill the same map, so the first entry for an id wins across the lists as well as within
// one.
void describe_gifts(save_archive root, player& me) {
    root.every_element("gift_first_charge_reward", [&](save_archive list) {
        list.entries("gift", "id", "times", me.m_gift_first_bonus, repeats::set_aside);
    });
    // The number is the text of the element and not an attribute, so each direction is handled by
    // hand. Unreadable text is noted and leaves the old number.
    root.element("vip_rewards", [&](save_archive bits) {
        if (!bits.is_reading()) {
            bits.node().text() = std::to_string(me.m_vip_get_reward).c_str();
        } else if (const auto read =
                       bits.corrections().value_of<std::int64_t>(bits.node(), "the text", bits.node().text().get())) {
            me.m_vip_get_reward = *read;
        }
    });
}

// Places in the list can be empty, hence the null test. Items whose row has m_destroy at 1 are not
// written to these two lists, so they are gone after the next load. In the temporary warehouse,
// save_xml answers the element it made, which then gets the "time" that read_items looks for.
void write_items(pugi::xml_node root, const player& me) {
    const auto write_list = [&](const char* name, const item_list& items) {
        const pugi::xml_node list = root.append_child(name);
        for (const item_ptr& each : items) {
            if (each && each->m_t_item->m_destroy != 1) each->save_xml(list);
        }
    };
    write_list("items", me.hero().m_items);
    write_list("warehouse", me.m_warehouse);
    const pugi::xml_node held = root.append_child("temp_warehouse");
    for (const auto& [each, until] : me.m_temp_warehouse) set_attribute(each->save_xml(held), "time", until);
}

/// An item that names no row is set aside, and stays in the backup. An item granted by an update whose content was
/// later set aside is one.
item_ptr read_item(pugi::xml_node element, save_corrections& corrections) {
    // Only a format_error costs just the one item; any other exception ends the whole read.
    try {
        return item_manager::create_item(element, corrections);
    } catch (const format_error& error) {
        corrections.note(fmt::format("{}; the item is set aside", error.what()));
        return nullptr;
    }
}

/// Gives `keep` every item of the lists of that name, with its element. It answers whether it kept the item.
template <class Keep>
void read_item_lists(save_archive root, const char* name, player& me, Keep keep) {
    for (const pugi::xml_node list : root.node().children(name)) {
        for (const pugi::xml_node element : list.children("item")) {
            const item_ptr read = read_item(element, root.corrections());
            // The order of the tests matters: `read` is null when the item was set aside, and only
            // an item that `keep` accepted may add its equipment to m_resonance.
            if (read && keep(read, element) && read->m_equip && read->m_equip->m_resonance) {
                me.m_resonance.push_back(read->m_equip);
            }
        }
    }
}

/// Only a piece of equipment of that slot is worn there, and only one.
bool fits_its_place(const item& read, const item_list& carried) {
    // The position is used as an index into `carried`, so read_carried asks is_worn first.
    return read.m_equip && read.m_t_item->m_slot == read.m_pos && !carried.at(read.m_pos);
}

// Worn items are assigned to places that must already exist in `carried`, while bag items are
// added at its end. Of two items saved as worn in one slot, the first keeps the place and the
// second goes to the bag.
void read_carried(save_archive root, player& me) {
    item_list& carried = me.hero().m_items;
    read_item_lists(root, "items", me, [&](const item_ptr& read, pugi::xml_node element) {
        if (read->is_worn() && fits_its_place(*read, carried)) {
            carried.at(read->m_pos) = read;
            return true;
        }
        if (read->is_worn()) {
            root.corrections().note(element, "cannot be worn there, and goes to the bag");
            // The new position is the index that push_back is about to give it: with 12 entries in
            // the list, the item gets 12. This has to be set before the list grows.
            read->m_pos = static_cast<int>(carried.size());
            carried.push_back(read);
            return true;
        }
        // An item still marked m_new is dropped without a note, unless it is a gift pack.
        // Answering false also keeps its equipment out of m_resonance.
        const bool never_came_home = read->m_new && read->type() != e_item_gift_pack;
        if (!never_came_home) carried.push_back(read);
        return !never_came_home;
    });
}

void read_items(save_archive root, player& me) {
    read_carried(root, me);
    read_item_lists(root, "warehouse", me, [&](const item_ptr& read, pugi::xml_node) {
        me.m_warehouse.push_back(read);
        return true;
    });
    read_item_lists(root, "temp_warehouse", me, [&](const item_ptr& read, pugi::xml_node element) {
        // A missing or unreadable "time" is noted and leaves the default date; the item is offered
        // to the temporary warehouse all the same, and add decides whether it is kept.
        date_time until;
        root.corrections().read(element, "time", until);
        return me.m_temp_warehouse.add(read, until);
    });
}

void describe_belongings(save_archive root, player& me) {
    // Items build and parse their own elements, so the two directions need separate code here.
    root.is_reading() ? read_items(root, me) : write_items(root.node(), me);
    root.id_list("identifys", me.m_identifys);
}

// The steps depend on their order when reading. The finished and recorded ids must be known before
// those missions are erased from m_mission_count, and the erasing must come before the progress is
// loaded, so that no progress goes to a mission already done.
void describe_missions(save_archive root, player& me) {
    task_manager& tasks = *game().m_task_manager;
    root.is_reading() ? tasks.load_xml(root.node(), root.corrections()) : tasks.save_xml(root.node());

    root.id_list("complete_missions", me.m_mission_complete);
    root.id_list("missions", me.m_mission_record);
    if (root.is_reading()) {
        for (const int id : me.m_mission_complete) me.m_mission_count.erase(id);
        for (const int id : me.m_mission_record) me.m_mission_count.erase(id);
    }
    root.element("count_missions", [&](save_archive list) {
        if (!list.is_reading()) {
            for (const auto& [id, mission] : me.m_mission_count) mission->save_progress(list.node());
            return;
        }
        for (const pugi::xml_node element : list.node().children("mission")) {
            int id = 0;
            if (!list.corrections().read(element, "id", id)) continue;
            // Progress is loaded only into missions that m_mission_count already holds. An id it
            // lacks, such as one erased above, is passed over without a note.
            if (const auto mission = me.m_mission_count.get(id)) mission->load_progress(element, list.corrections());
        }
    });
}

// The ids are collected from the hero's books for writing. When reading, a list that is present
// replaces them, and each id is then looked up, because a book is added by its row and not by its
// number.
void describe_skill_books(save_archive root, player& me) {
    std::vector<int> ids;
    for (const auto& book : me.hero().m_skill_books) ids.push_back(book->m_t_skill_book->m_id);
    root.id_list("skill_books", ids);
    if (!root.is_reading()) return;
    for (const int id : ids) {
        if (const s_t_skill_book* book = config().get_t_skill_book(id)) {
            me.add_skill_book(*book, false);
        } else {
            root.corrections().note(
                root.node().child("skill_books"),
                fmt::format("names skill book {}, which the game no longer has; it is set aside", id));
        }
    }
}

void describe_discoveries(save_archive root, player& me) {
    root.id_list("handbook", me.m_handbook);
    root.element("handbook_reward", [&](save_archive list) {
        // With later_wins, an id 7 saved first with status 0 and then with status 1 ends up with
        // 1.
        list.entries("reward", "id", "status", me.m_handbook_reward, repeats::later_wins);
    });
    // An element that is missing altogether passes without a note, while one that is present but
    // lacks a required attribute is noted. The same holds for the other groups described through
    // element.
    root.element("resonance", [&](save_archive places) { places.required("cooldown", me.m_resonance_cooldown); });
    root.id_list("goblins_use", me.m_goblins_use);
    root.id_list("first_drop", me.m_first_drop_record);
    root.id_list("first_unlock", me.m_first_unlock);
    root.id_list("teleport_points", me.m_teleport_points);
    root.id_list("discover_maps", me.m_discover_maps);
    root.id_list("clear_maps", me.m_clear_maps);
}

void describe_purchases(save_archive root, player& me) {
    root.element("shop_record", [&](save_archive shop) {
        shop.entries("item", "id", "count", me.m_shop_record, repeats::later_wins);
        shop.required("refresh_count", me.m_shop_refresh_count);
    });
    root.element("challenge_count", [&](save_archive list) {
        list.entries("challenge", "id", "count", me.m_challenge_count, repeats::later_wins);
    });
    root.element("first_charge", [&](save_archive charge) {
        charge.required("first_charge", me.m_first_charge);
        charge.required("first_charge_get", me.m_first_charge_get);
    });
    root.element("activity_get", [&](save_archive list) {
        // Reading appends, so m_activity_get should be empty beforehand. A "reward" whose "point"
        // cannot be read still adds an entry, which stays 0.
        list.each("reward", me.m_activity_get,
                  [](save_archive chest, int& points) { chest.required("point", points); });
    });
    root.element("month_card", [&](save_archive card) {
        card.required("time", me.m_monthly_card_end);
        card.required("get", me.m_monthly_card_get);
    });
    // The four pack counters share one layout and differ only in element name and map. The first
    // count saved for an id stands.
    const auto packs = [&](const char* name, ordered_map<int, int>& counts) {
        root.element(name, [&](save_archive list) { list.entries("pack", "id", "count", counts, repeats::set_aside); });
    };
    packs("pack_day", me.m_pack_day_count);
    packs("pack_week", me.m_pack_week_count);
    packs("pack_month", me.m_pack_month_count);
    packs("pack_once", me.m_pack_once_count);
}

void describe_rewards(save_archive root, player& me) {
    root.element("sign", [&](save_archive sign) {
        sign.required("signin", me.m_signin);
        sign.required("signin_count", me.m_signin_count);
        sign.required("signin_get", me.m_signin_bonus_get);
    });
    root.element("sign_month", [&](save_archive sign) {
        sign.required("signin", me.m_sign_month);
        sign.required("signin_count", me.m_sign_month_count);
    });
    root.element("draw", [&](save_archive draw) {
        draw.required("boxblue", me.m_box_blue);
        draw.required("boxpurple", me.m_box_purple);
        draw.required("box2count2", me.m_box2_count2);
        draw.required("box3count2", me.m_box3_count2);
        draw.required("box3count3", me.m_box3_count3);
    });
    root.element("gamepass", [&](save_archive pass) {
        pass.required("active", me.m_gamepass);
        pass.required("level", me.m_gamepass_level);
        pass.required("exp", me.m_gamepass_exp);
        pass.required("get", me.m_gamepass_get);
        pass.required("get_vip", me.m_gamepass_get_vip);
        // read_text works out a cycle from the logout time before this runs, and a missing
        // attribute leaves that one in place.
        pass.optional("cycle", me.m_gamepass_cycle);
    });
    root.element("enhance_ex", [&](save_archive list) {
        list.entries("slot", "id", "level", me.m_enhance_levels, repeats::set_aside);
    });
}

void describe_chests(save_archive root, player& me) {
    root.element("open_box", [&](save_archive chests) {
        chests.required("bronze", me.m_box_bronze_count);
        chests.required("gold", me.m_box_gold_count);
        chests.optional("level", me.m_box_level);
        chests.optional("exp", me.m_box_exp);
    });
    // The map is taken as auto& so that each one can have its own key and value types; the last is
    // keyed by "name" and holds an "id".
    const auto by_map = [&](const char* name, const char* key, const char* value, auto& map) {
        root.element(name, [&](save_archive list) { list.entries("map", key, value, map, repeats::set_aside); });
    };
    by_map("map_box", "id", "count", me.m_map_unlock_box);
    by_map("map_box_all", "id", "count", me.m_map_unlock_box_all);
    by_map("map_box_mark", "name", "id", me.m_map_box_mark);
}

// This order is the order of the elements in a written save. Reading finds them by name, so their
// order in the document does not matter. A new group has to be called from here to be both saved
// and read.
void describe_elements(save_archive root, player& me) {
    describe_gifts(root, me);
    describe_belongings(root, me);
    describe_missions(root, me);
    describe_skill_books(root, me);
    describe_discoveries(root, me);
    describe_purchases(root, me);
    describe_rewards(root, me);
    describe_chests(root, me);
}

/// More than any bag or warehouse holds, with room for what was paid for beyond it.
constexpr int k_most_listed_items = 1000;

/// Far more than play gathers in one place, and little enough that a full list of them adds up without overflowing.
constexpr int k_largest_stack = 1'000'000;

/// Keeps the first `k_most_listed_items` of a list, and every stack of at least one, brought down to
/// `k_largest_stack`.
template <class Each>
void trim_items(save_corrections& corrections, const char* list, int count, Each each) {
    // `each` receives a test and must call it once for every item, dropping those it answers false
    // for. The test holds `kept` by reference, so copies of it still share one count.
    int kept = 0;
    each([&](const item_ptr& read) {
        if (read->m_num < 1) {
            corrections.note(fmt::format("a stack of {} of {} in the {}", read->m_num, read->id(), list));
            return false;
        }
        if (read->m_num > k_largest_stack) {
            corrections.note(fmt::format("a stack of {} of {} in the {}", read->m_num, read->id(), list));
            read->m_num = k_largest_stack;
        }
        // Stacks dropped above are not counted, so they use up no room. The 1000th item kept
        // answers true, the next one false.
        return ++kept <= k_most_listed_items;
    });
    // `count` is the length of the list before trimming.
    if (count > k_most_listed_items)
        corrections.note(fmt::format("{} items in the {}, which holds {} at most", count, list, k_most_listed_items));
}

/// No resource is below nothing, and the hero's level and the VIP level have their rows.
void bring_numbers_into_range(pugi::xml_node root, player& me, save_corrections& corrections) {
    for (int slot = 0; slot < e_res_slot_max; ++slot) {
        if (me.m_res[slot] >= 0) continue;
        corrections.note(fmt::format("{} of resource {}", me.m_res[slot], slot));
        me.m_res[slot] = 0;
    }
    // Starting from 1 keeps the upper end from falling below the lower one, which bound relies on.
    // If the highest row were 60, a saved level of 75 would become 60 and a level of 0 would
    // become 1.
    int highest = 1;
    for (const s_t_exp& row : config().m_exp) highest = std::max(highest, row.m_level);
    corrections.bound(root, "level", me.hero().m_level, 1, highest);
    int lowest_vip = std::numeric_limits<int>::max();
    for (const s_t_vip& row : config().m_vip) lowest_vip = std::min(lowest_vip, row.m_vip);
    corrections.bound(root, "vip", me.m_vip, lowest_vip, need(config().get_max_t_vip(), "a VIP row").m_vip);
}

void trim_item_lists(player& me, save_corrections& corrections) {
    item_list& carried = me.hero().m_items;
    // Only what lies past the worn places counts as bag, and a list shorter than k_bag_start gives
    // 0, not a negative count.
    const auto bag_count = std::max<std::ptrdiff_t>(std::ssize(carried) - k_bag_start, 0);
    trim_items(corrections, "bag", static_cast<int>(bag_count), [&](auto keep) {
        for (size_t slot = 0; slot < carried.size(); ++slot) {
            // Dropped items are only emptied here, because erasing one during the walk would shift
            // those after it, and a worn item's index is its place.
            if (carried[slot] && !keep(carried[slot])) carried[slot] = nullptr;
        }
        // The worn places stay; the bag has no gaps.
        const auto bag = carried.begin() + std::min<std::ptrdiff_t>(k_bag_start, std::ssize(carried));
        // If the bag began at 2, the list [a, null, b, null, c] would become [a, null, b, c]: the
        // empty worn place survives and the gap in the bag closes.
        carried.erase(std::remove(bag, carried.end(), nullptr), carried.end());
    });
    trim_items(corrections, "warehouse", static_cast<int>(me.m_warehouse.size()),
               [&](auto keep) { std::erase_if(me.m_warehouse, [&](const item_ptr& each) { return !keep(each); }); });
    const auto held = std::distance(me.m_temp_warehouse.begin(), me.m_temp_warehouse.end());
    trim_items(corrections, "temporary warehouse", static_cast<int>(held), [&](auto keep) {
        // Items to drop are gathered first and erased afterwards, so that the walk over the
        // temporary warehouse is not disturbed.
        item_list dropped;
        for (const auto& [each, until] : me.m_temp_warehouse) {
            if (!keep(each)) dropped.push_back(each);
        }
        for (const item_ptr& each : dropped) me.m_temp_warehouse.erase(each);
    });
    // m_resonance shares ownership of the equipment, which can therefore outlive its item. This
    // must come after all three lists are trimmed, when the links back to dropped items have
    // expired.
    std::erase_if(me.m_resonance, [](const std::shared_ptr<equip>& each) { return each->m_item.expired(); });
}

/// What no play can make, from a damaged or doctored save, is brought into range and named.
void bring_into_range(pugi::xml_node root, player& me, save_corrections& corrections) {
    bring_numbers_into_range(root, me, corrections);
    trim_item_lists(me, corrections);
}

}  // namespace

// Writes the player through an archive without corrections, which is what makes the describe
// functions write. The moment is taken once, so "logout_time" and "save_time" agree. read_text
// does not look at "save_id" or "save_time".
std::string player::save_text() {
    // The seconds left become the moment the effect ends: 90 seconds left at 12:00:00 is stored as
    // 12:01:30. It has to happen before describe_attributes writes m_weak_remain.
    if (const auto effect = hero().m_weak_buff()) m_weak_remain = game().m_systime.add_seconds(effect->m_remain_time());

    pugi::xml_document document;
    const save_archive root(document.append_child("player"));
    date_time now = game().now();
    set_attribute(root.node().append_child("save_id"), "id", config().m_save_id());
    describe_attributes(root, *this, now);
    describe_elements(root, *this);
    set_attribute(root.node().append_child("save_time"), "value", now);
    return xml_text(document, true);
}

// Fills this player from a save and answers the notes on what was corrected, an empty list if
// nothing was. The text is parsed and its root looked up before any field of the player changes.
std::vector<std::string> player::read_text(const std::string& text) {
    const xml_file document(text, "the save");
    save_corrections corrections;
    const save_archive root(document.root("player"), corrections);

    // A save without a readable "logout_time" keeps the login time.
    date_time logout_time = game().m_login_time;
    describe_attributes(root, *this, logout_time);
    // This belongs between the two describe calls: the first supplies the logout time, and the
    // second replaces the cycle if the save holds one.
    m_gamepass_cycle = gamepass_cycle_at(logout_time.add_hours(-k_game_zone_hours));  // For saves that do not say.
    describe_elements(root, *this);
    // Runs once everything is read and before init, so that init works with the corrected numbers
    // and lists.
    bring_into_range(root.node(), *this, corrections);
    init();

    // Set only now, so the login time stays unchanged by this function while the save is read and
    // init runs.
    game().m_login_time = logout_time;
    log_info("Last played at {}", logout_time.to_string());
    return corrections.list();
}

}  // namespace dw
