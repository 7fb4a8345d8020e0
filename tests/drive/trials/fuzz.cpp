// `fuzz ROUNDS [READER]`: feeds damaged copies of good files to everything that reads outside bytes. A reader may
// refuse them; it must not crash, hang or trip a sanitizer. The seed brings a case back.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <thread>

#include "app/outside_world.h"
#include "core/data/environment_settings.h"
#include "core/data/game_data.h"
#include "core/data/reader/table_registry.h"
#include "core/sys.h"
#include "drive/extensions.h"
#include "local_server/services.h"
#include "online/login/content_update.h"
#include "online/server_call.h"
#include "platform/assets/assets.h"
#include "platform/audio/sound_clip.h"
#include "platform/base/random.h"
#include "platform/formats/files.h"
#include "platform/formats/xml.h"
#include "platform/formats/zip.h"
#include "platform/host/host.h"
#include "platform/net/curl_client.h"
#include "platform/render/model_data.h"
#include "platform/render/texture.h"
#include "platform/scene/node_template.h"
#include "platform/store/database.h"
#include "platform/store/store.h"
#include "platform/story/story_script.h"
#include "player/items/item.h"
#include "player/missions/mission.h"
#include "player/missions/task_manager.h"
#include "player/player.h"
#include "support/lying_files.h"
#include "units/actor/actor_script.h"
#include "world/map/scene_mark.h"
#include "world/map/tile_grid.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr unsigned k_seconds_to_a_hang = 60;

constexpr std::array<std::string_view, 16> k_splinters{
    "",    "0", "-1", "7", "2147483647", "-2147483648", "99999999999999999999", "1e39",
    "nan", "|", "\"", "<", ",",          "\n",          "\xff\xff\xff\x7f",     "12/31/9999 11:59:59 PM"};

/// Numbers at and past the ends of every type that a reader might put them in.
constexpr std::array<std::string_view, 18> k_extreme_numbers{"-999999",
                                                             "-7",
                                                             "2147483648",
                                                             "-2147483649",
                                                             "4294967296",
                                                             "-1",
                                                             "1e308",
                                                             "-1e308",
                                                             "1e-400",
                                                             "9223372036854775807",
                                                             "-0",
                                                             "0.5",
                                                             "-9223372036854775808",
                                                             "18446744073709551616",
                                                             "340282366920938463463374607431768211456",
                                                             "0x7fffffff",
                                                             "inf",
                                                             "-2147483648"};

struct nest {
    std::string_view m_open, m_close;
    bool m_markup;  ///< goes before a tag, where JSON goes in place of a number
};

/// What nests, by the kind of text: JSON, or XML.
nest nest_for(const std::string& bytes, random_source& dice) {
    constexpr std::array<nest, 4> k_json{
        {{"[", "]", false}, {"{\"a\":", "}", false}, {"[{\"a\":", "}]", false}, {"{\"data\":[", "]}", false}}};
    constexpr std::array<nest, 2> k_xml{{{"<a>", "</a>", true}, {"<item id='1' num='1'>", "</item>", true}}};
    const bool json_like = bytes.find_first_of("{[") != std::string::npos;
    const bool xml_like = bytes.find('<') != std::string::npos;
    if (xml_like && (!json_like || dice.between(0, 2) == 0)) return k_xml[dice.between(0, k_xml.size())];
    return k_json[dice.between(0, k_json.size())];
}

/// Deep nesting, well-formed where it lands well: a little past what any reader allows, or far past it.
void nest_deeply(std::string& bytes, size_t at, random_source& dice) {
    const nest kind = nest_for(bytes, dice);
    const int depth = dice.between(0, 2) == 0 ? 100'000 : dice.between(60, 300);
    std::string text;
    text.reserve((kind.m_open.size() + kind.m_close.size()) * depth + 1);
    for (int level = 0; level < depth; ++level) text += kind.m_open;
    if (!kind.m_markup) text += '1';
    for (int level = 0; level < depth; ++level) text += kind.m_close;
    if (kind.m_markup) {
        // Before any tag but the first, which would make a second root.
        bytes.insert(std::min(bytes.find('<', std::max<size_t>(at, 1)), bytes.size()), text);
    } else {
        at = std::min(bytes.find_first_of("0123456789", at), bytes.size());
        bytes.replace(at, bytes.find_first_not_of("0123456789.", at) - at, text);
    }
}

std::string damaged(std::string bytes, random_source& dice) {
    for (int wounds = dice.between(1, 4); wounds > 0 && !bytes.empty(); --wounds) {
        // Headers are at the front, so that is hit more often.
        const int reach = dice.between(0, 4) == 0 ? std::min<int>(bytes.size(), 64) : static_cast<int>(bytes.size());
        size_t at = dice.between(0, reach);
        const std::string_view splinter = k_splinters[dice.between(0, k_splinters.size())];
        switch (dice.between(0, 12)) {
            case 0: bytes.resize(at); break;
            case 1: bytes[at] = static_cast<char>(dice.between(0, 256)); break;
            case 2: bytes.insert(at, bytes.substr(dice.between(0, reach), dice.between(1, 200))); break;
            case 3: bytes.erase(at, dice.between(1, 40)); break;
            case 4: bytes.replace(at, splinter.size(), splinter); break;
            case 5: nest_deeply(bytes, at, dice); break;
            case 6:
                // Mostly where a value already is, so that the text around it stays well-formed.
                at = std::min(bytes.find_first_of("0123456789", at), bytes.size());
                bytes.replace(at, bytes.find_first_not_of("0123456789", at) - at,
                              k_extreme_numbers[dice.between(0, k_extreme_numbers.size())]);
                break;
            default:
                // A changed number leaves a text well-formed, and so gets furthest.
                at = std::min(bytes.find_first_of("0123456789", at), bytes.size());
                bytes.replace(at, bytes.find_first_not_of("0123456789", at) - at, splinter);
        }
    }
    return bytes;
}

/// Shallow but large, where a number stood: a long array, an object of many keys, some of them perhaps given twice,
/// or a long string; a little within what a reply may hold, or far past it.
void spread_wide(std::string& bytes, size_t at, random_source& dice) {
    const int count = dice.between(0, 2) == 0 ? dice.between(100'000, 400'000) : dice.between(100, 5000);
    std::string text;
    switch (dice.between(0, 3)) {
        case 0: text = "[" + replace_all(std::string(count - 1, '0'), "0", "0,") + "0]"; break;
        case 1: {
            const int distinct = dice.between(0, 4) == 0 ? dice.between(1, count) : count;
            for (int key = 0; key < count; ++key)
                text += fmt::format("{}\"k{}\":{}", key ? ',' : '{', key % distinct, key);
            text += '}';
            break;
        }
        default: text = '"' + std::string(static_cast<size_t>(count) * 10, 'a') + '"';
    }
    at = std::min(bytes.find_first_of("0123456789", at), bytes.size());
    bytes.replace(at, bytes.find_first_not_of("0123456789", at) - at, text);
}

/// Outside JSON also comes well-formed and wide.
std::string damaged_json(std::string bytes, random_source& dice) {
    if (dice.between(0, 3) != 0) return damaged(std::move(bytes), dice);
    spread_wide(bytes, dice.between(0, bytes.size()), dice);
    return bytes;
}

/// A PNG's header given another size, depth or kind of pixel, its checksum mended so that nothing but the reader's own
/// sense can refuse it; or a chunk given a length that it does not have.
std::string lying_picture(std::string png, random_source& dice) {
    constexpr std::array<std::uint32_t, 8> k_sides{0, 1, 2049, 8192, 8193, 46341, 100'000, 0x7fffffff};
    const size_t header = png.find("IHDR");
    if (header == std::string::npos || png.size() < header + 4 + 13 + 4) return damaged(std::move(png), dice);
    const size_t data = header + 4;
    switch (dice.between(0, 3)) {
        case 0:
            png.replace(data + dice.between(0, 2) * 4, 4, lying::big_endian(k_sides[dice.between(0, k_sides.size())]));
            break;
        case 1: png[data + 8 + dice.between(0, 5)] = static_cast<char>(dice.between(0, 256)); break;
        default: {
            // The length of a chunk, which its checksum does not cover.
            const size_t chunk = dice.between(0, 2) == 0 ? header - 4 : std::min(png.find("IDAT"), png.size() - 8) - 4;
            png.replace(chunk, 4, lying::big_endian(dice.between(0, 2) == 0 ? dice.between(0, 1 << 20) : 0xfffffff0u));
            return png;
        }
    }
    png.replace(data + 13, 4, lying::big_endian(lying::crc32_of(std::string_view(png).substr(header, 4 + 13))));
    return png;
}

/// A binary glTF file whose own lengths, or the lengths, counts and offsets that its document gives, lie.
std::string lying_model(std::string glb, random_source& dice) {
    constexpr std::array<std::uint32_t, 7> k_lengths{0, 1, 12, 20, 0x7ffffff0u, 0xfffffff0u, 0xffffffffu};
    if (dice.between(0, 2) == 0) {
        const std::uint32_t json_length = glb.size() >= 16 ? std::uint32_t(std::uint8_t(glb[12])) |
                                                                 std::uint32_t(std::uint8_t(glb[13])) << 8 |
                                                                 std::uint32_t(std::uint8_t(glb[14])) << 16
                                                           : 0;
        // The whole file's, the document's, or the binary chunk's that follows it.
        const size_t offsets[] = {lying::k_glb_lengths[0], lying::k_glb_lengths[1], 20 + size_t(json_length)};
        const std::uint32_t length = dice.between(0, 2) == 0 ? k_lengths[dice.between(0, k_lengths.size())]
                                                             : std::uint32_t(glb.size() + dice.between(-64, 64));
        return lying::glb_with_length(std::move(glb), offsets[dice.between(0, 3)], length);
    }
    constexpr std::array<std::string_view, 4> k_keys{
        "\"byteLength\":", "\"count\":", "\"byteOffset\":", "\"byteStride\":"};
    const std::string_view key = k_keys[dice.between(0, k_keys.size())];
    size_t at = glb.find(key, dice.between(0, std::min<int>(glb.size(), 4096)));
    if (at == std::string::npos) at = glb.find(key);
    if (at == std::string::npos) return damaged(std::move(glb), dice);
    at += key.size();
    const size_t end = std::min(glb.find_first_not_of("0123456789", at), glb.size());
    // The document keeps its length, so that the file's own lengths stay true and only the numbers in it lie.
    std::string number(k_extreme_numbers[dice.between(0, k_extreme_numbers.size())]);
    number.resize(end - at, ' ');
    glb.replace(at, end - at, number.substr(0, end - at));
    return glb;
}

/// Every other round of a picture or a model lies in its header; the rest are damaged as any file is.
auto half_lying(std::string (*lie)(std::string, random_source&)) {
    return [lie, round = 0](std::string bytes, random_source& dice) mutable {
        return round++ % 2 == 0 ? lie(std::move(bytes), dice) : damaged(std::move(bytes), dice);
    };
}

/// The most memory that the process has held so far.
long peak_memory_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// Ends the trial as a crash would, for a fault that leaves no trace of its own.
[[noreturn]] void give_up(std::string_view why) {
    fmt::print(stderr, "{}\n", why);
    std::fflush(stdout);
    std::_Exit(1);
}

struct reader {
    std::string m_name;
    std::function<std::string()> m_sample;
    std::function<void(const std::string&)> m_read;
    std::function<std::string(std::string, random_source&)> m_damage = damaged;
};

std::string asset_bytes(const std::string& path) { return need(use<assets>().read(path), path).m_bytes; }

template <class T>
reader asset_reader(const std::string& name, const std::string& path) {
    return {name, [=] { return asset_bytes(path); }, [=](const std::string& bytes) { T::load({path, "", bytes}); }};
}

/// The ends of the types that a saved number may be read into, what is no number, and nothing.
constexpr std::array<std::string_view, 10> k_ends_of_types{"-2147483648",
                                                           "2147483647",
                                                           "2147483648",
                                                           "-9223372036854775808",
                                                           "9223372036854775807",
                                                           "9223372036854775808",
                                                           "nan",
                                                           "1e400",
                                                           "-1e400",
                                                           ""};

/// A number in a saved text: where it stands, and the field that it belongs to (the element, the attribute and its
/// place among the attribute's numbers).
struct saved_number {
    size_t m_at = 0;
    size_t m_length = 0;
    std::string m_field;
};

/// The name that ends just before `end`.
std::string name_before(const std::string& text, size_t end) {
    const size_t start = text.find_last_of(" \t\n<", end - 1) + 1;
    return text.substr(start, end - start);
}

/// Every run of digits in an attribute's value or an element's text.
std::vector<saved_number> numbers_in(const std::string& text) {
    std::vector<saved_number> found;
    std::string element;
    std::string attribute;
    bool in_tag = false;
    bool in_value = false;
    int place = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const char letter = text[at];
        if (in_tag && letter == '"') {
            in_value = !in_value;
            attribute = in_value ? name_before(text, at - 1) : "";
            place = 0;
        } else if (!in_value && (letter == '<' || letter == '>')) {
            in_tag = letter == '<';
            if (in_tag) element = text.substr(at + 1, text.find_first_of(" />", at + 1) - at - 1);
        } else if ((in_value || !in_tag) && letter >= '0' && letter <= '9') {
            const size_t start = at > 0 && text[at - 1] == '-' ? at - 1 : at;
            const size_t end = std::min(text.find_first_not_of("0123456789.", at), text.size());
            found.push_back({start, end - start, fmt::format("{}/{}/{}", element, attribute, place++)});
            at = end - 1;
        }
    }
    return found;
}

/// Every other round damages a save as any file is damaged; the rest set one field after another to each end of the
/// types, to NaN, to infinity and to nothing, at one of the places where that field stands.
auto save_damage() {
    std::string sample;
    std::vector<std::vector<saved_number>> fields;
    size_t round = 0;
    return [=](const std::string& text, random_source& dice) mutable {
        if (text != sample) {
            sample = text;
            std::map<std::string, size_t> index;
            fields.clear();
            for (const saved_number& number : numbers_in(text)) {
                const auto [place, added] = index.try_emplace(number.m_field, fields.size());
                if (added) fields.emplace_back();
                fields[place->second].push_back(number);
            }
        }
        if (fields.empty() || round++ % 2 == 0) return damaged(text, dice);
        const size_t turn = round / 2;
        const std::vector<saved_number>& field = fields[turn / k_ends_of_types.size() % fields.size()];
        const saved_number& chosen = field[dice.between(0, static_cast<int>(field.size()))];
        std::string changed = text;
        changed.replace(chosen.m_at, chosen.m_length, k_ends_of_types[turn % k_ends_of_types.size()]);
        return changed;
    };
}

/// One item of every type first, then one of every row, as long as the bag has room.
void carry_every_kind(player& me) {
    std::vector<int> ids;
    std::set<e_item_type> types;
    for (const s_t_item& row : config().m_items) {
        if (types.insert(row.m_type).second) ids.push_back(row.m_id);
    }
    for (const s_t_item& row : config().m_items) ids.push_back(row.m_id);
    for (const int id : ids) {
        const item_ptr made = create_item(id);
        if (me.need_bag_space(*made) && !me.is_bag_full(1)) me.add_item(made, false, false);
    }
}

/// Something in every list and map that the save keeps, so that each of its fields is there to be damaged.
void fill_every_list(player& me) {
    for (const s_t_item& row : config().m_items) {
        if (row.m_type == e_item_equip || row.m_type == e_item_stone) me.add_warehouse(create_item(row.m_id));
    }
    me.m_temp_warehouse.add(create_item(config().m_items.begin()->m_id, 2), game().now());
    for (const s_t_skill_book& book : config().m_skill_book) {
        if (!book.m_skill_id.empty()) me.add_skill_book(book, false);
    }
    for (auto* map : {&me.m_gift_first_bonus, &me.m_handbook_reward, &me.m_shop_record, &me.m_challenge_count,
                      &me.m_pack_day_count, &me.m_pack_week_count, &me.m_pack_month_count, &me.m_pack_once_count}) {
        map->add(1, 2);
    }
    for (auto* list :
         {&me.m_identifys, &me.m_goblins_use, &me.m_first_drop_record, &me.m_activity_get, &me.m_signin_bonus_get}) {
        *list = {1, 2};
    }
    me.m_resonance_cooldown = {game().now()};
    me.m_map_unlock_box["camp"] = 1;
    me.m_map_unlock_box_all["camp"] = 2;
    me.m_map_box_mark["camp"] = {"a", "b"};
    std::vector<int> wanted;  // Completing a mission changes the list being walked.
    for (const auto& [id, mission] : me.m_mission_count) {
        const s_t_mission& row = *mission->m_t_mission;
        if (row.m_mission_type == e_mission_type::kill_unit && !row.m_value_ex.empty())
            wanted.push_back(row.m_value_ex[0]);
    }
    for (const int unit_id : wanted) me.complete_mission(e_mission_type::kill_unit, {unit_id, 1});
    game().m_task_manager->add_task(config().m_task.begin()->m_id);
}

/// Whatever is made of a save must be fit to be played, shown and saved again.
reader save_reader(driver& game) {
    const auto sample = [] {
        carry_every_kind(profile());
        fill_every_list(profile());
        return profile().save_text();
    };
    const auto read = [&game](const std::string& bytes) {
        use<store>().set(config().m_save_id(), bytes);
        if (!profile().load()) profile().init_first();
        profile().enter_town();
        game.step();
        profile().save_text();
    };
    return {"save", sample, read, save_damage()};
}

reader map_state_reader() {
    const std::string key = config().m_save_id() + "camp";
    const auto sample = [=] {
        world().m_scene_mark->kill_unit("somebody");
        return use<store>().get(key);
    };
    return {"map_state", sample, [=](const std::string& bytes) {
                use<store>().set(key, bytes);
                scene_mark("camp", world().m_width, world().m_height).save();
            }};
}

reader table_reader(const std::string& name) {
    const std::string table = "config/" + name;
    return {name, [=] { return asset_bytes(table); },
            [=](const std::string& bytes) {
                read_tables([&](const std::string& path) { return path == table ? bytes : asset_bytes(path); }, 1);
            }};
}

/// Updates whose inner packages unpack to far more than they weigh, each whole and correct but for that: a document
/// past what the game reads, one just within it that does not close, a tune past its kind, and pictures each within
/// theirs that together, over several packages, are more than an update may hold.
std::vector<std::string> swollen_updates(const std::filesystem::path& folder) {
    // The outer archive is stored, so that damage reaches what the inner ones declare.
    const auto packed = [&](const std::vector<zip_entry>& entries, e_zip_method method = e_zip_method::deflated) {
        write_zip(folder / "swollen", entries, method);
        return *read_file(folder / "swollen");
    };
    const auto document = [](std::size_t size) {
        std::string text = "<root>";
        while (text.size() < size) text += "<a/>";
        return text;
    };
    const zip_entry version{"res_version", *read_file(folder / "version")};
    const std::string picture(16u << 20, '\0');
    const std::string pictures =
        packed({{"a.png", picture}, {"b.png", picture}, {"c.png", picture}, {"d.png", picture}});
    return {
        packed({version, {"res_demo", packed({{"big.xml", document(8u << 20) + "</root>"}})}}, e_zip_method::stored),
        packed({version, {"res_demo", packed({{"open.xml", document((2u << 20) - 16)}})}}, e_zip_method::stored),
        packed({version, {"res_sound_ui", packed({{"long.wav", std::string(65u << 20, '\0')}})}}, e_zip_method::stored),
        packed(
            {version, {"res_demo", pictures}, {"res_ui", pictures}, {"res_icon", pictures}, {"res_picture", pictures}},
            e_zip_method::stored),
    };
}

/// Updates that are small and whole but that the game could not read: a title picture whose header claims more than a
/// picture may be, a true picture of 8192 x 8192, the heroes' models with lying lengths, and names given twice, outside
/// and inside, the outside a thousand times over.
std::vector<std::string> lying_updates(const std::filesystem::path& folder) {
    const auto packed = [&](const std::vector<zip_entry>& entries, e_zip_method method = e_zip_method::deflated) {
        write_zip(folder / "lying", entries, method);
        return *read_file(folder / "lying");
    };
    const auto renamed = [](std::string archive, const std::string& from, const std::string& to) {
        return replace_all(archive, from, to);
    };
    const std::string version_bytes = *read_file(folder / "version");
    const zip_entry version{"res_version", version_bytes};
    const std::string hero = asset_bytes("model/actor/hero");
    const std::string twice_inside =
        renamed(packed({{"logo.png", asset_bytes("icon/ui_close")}, {"logx.png", asset_bytes("icon/ui_close")}},
                       e_zip_method::stored),
                "logx.png", "logo.png");
    std::vector<zip_entry> many_times;
    for (int copy = 0; copy < 1000; ++copy) many_times.push_back({fmt::format("res_v{:06}", copy), version_bytes});
    return {
        packed({version, {"res_ui_image_en", packed({{"logo.png", lying::png_claiming(100'000, 100'000)}})}},
               e_zip_method::stored),
        packed({version, {"res_ui_image_en", packed({{"logo.png", lying::png_of_black(8192, 8192)}})}},
               e_zip_method::stored),
        packed({version,
                {"res_model_actor",
                 packed({{"hero.glb", lying::glb_with_length(hero, lying::k_glb_lengths[0], 0x7ffffff0u)},
                         {"urn.glb", lying::glb_with_length(hero, lying::k_glb_lengths[1], 0xfffffff0u)}})}},
               e_zip_method::stored),
        packed({version, {"res_ui_image_en", twice_inside}}, e_zip_method::stored),
        // Each name of the same length as "res_version", then all of them made that.
        std::regex_replace(packed(many_times, e_zip_method::stored), std::regex("res_v[0-9]{6}"), "res_version"),
    };
}

/// Installs a swollen update, whole or damaged, which must be refused at little cost in memory. Damage may take the
/// swollen package out of it, and leave only the version to install.
void install_swollen(const std::vector<std::string>& updates, const std::string& bytes,
                     const std::function<void(const std::string&)>& install, const std::filesystem::path& data) {
    constexpr long k_most_memory_kib = 256 << 10;
    static const long before = peak_memory_kib();
    random_source dice(std::hash<std::string>{}(bytes));
    const std::string& update = updates[dice.between(0, updates.size())];
    const std::string given = dice.between(0, 2) == 0 ? update : damaged(update, dice);
    if (guarded("a swollen update", [&] { install(given); }) && list_files(data).size() > 1)
        give_up("a swollen update was installed");
    if (peak_memory_kib() - before > k_most_memory_kib) give_up("a swollen update was held in memory");
}

reader package_reader() {
    const std::filesystem::path folder = use<store>().folder() / "fuzz";
    const std::filesystem::path installed = use<assets>().installed_package_folder();
    const auto install = [=](const std::string& bytes) {
        std::filesystem::remove_all(folder / "data");
        install_package(bytes, folder / "data", {installed, "1.0.1"});
    };
    auto swollen = std::make_shared<std::vector<std::string>>();
    const auto sample = [=] {
        write_zip(folder / "version", {{"version.xml", "<root><version ver='1.0.1'/></root>"}}, e_zip_method::stored);
        write_zip(folder / "texts", {{"t_lang_update.csv", "hello,a,Hello,b\n"}}, e_zip_method::stored);
        write_zip(folder / "outer",
                  {{"res_version", *read_file(folder / "version")},
                   {"res_update", *read_file(folder / "texts")},
                   {"res_config", *read_file(installed / "res_config")}},
                  e_zip_method::stored);
        *swollen = swollen_updates(folder);
        for (std::string& lying : lying_updates(folder)) swollen->push_back(std::move(lying));
        return *read_file(folder / "outer");
    };
    std::filesystem::create_directories(folder);
    // Every other round is a swollen update; the first, the good sample, is not.
    return {"package", sample, [=, rounds = std::make_shared<int>(0)](const std::string& bytes) {
                if ((*rounds)++ % 2 == 0) return install(bytes);
                install_swollen(*swollen, bytes, install, folder / "data");
            }};
}

constexpr std::size_t k_store_page = 4096;

/// Clears a fuzzed store's folder of all but its key, so that what one round kept aside is not read by the next.
void clear_store_folder(const std::filesystem::path& folder) {
    for (const std::string& file : list_files(folder))
        if (file != "store.key") std::filesystem::remove(folder / file);
}

/// The store's file as a dying disk leaves it: cut at a page, a page's head trampled, or bytes anywhere changed.
std::string damaged_store_file(std::string bytes, random_source& dice) {
    const std::size_t pages = std::max<std::size_t>(bytes.size() / k_store_page, 1);
    const std::size_t page = dice.between(0, static_cast<int>(pages)) * k_store_page;
    switch (dice.between(0, 4)) {
        case 0: bytes.resize(page); break;
        case 1:
            for (std::size_t at = page; at < std::min(page + dice.between(1, 120), bytes.size()); ++at)
                bytes[at] = static_cast<char>(dice.between(0, 256));
            break;
        default: bytes = damaged(std::move(bytes), dice);
    }
    return bytes;
}

/// A store of several pages with a save, a secret and map states, as a player's is.
std::string store_sample(const std::filesystem::path& folder) {
    clear_store_folder(folder);
    {
        store kept(folder);
        kept.set("save1", profile().save_text());
        kept.set_secret("secret", "a token");
        for (int map = 0; map < 12; ++map) kept.set(fmt::format("map{}", map), std::string(900, 'm'));
    }
    return read_file(folder / "store.db").value_or("");
}

/// A damaged store must not stop the start, must keep the file as it was found, must give back only what it held, and
/// must take changes afterwards.
reader store_reader() {
    const std::filesystem::path folder = use<store>().folder() / "fuzz_store";
    const auto sample = [=] { return store_sample(folder); };
    const std::string save = profile().save_text();
    return {"store", sample,
            [=](const std::string& bytes) {
                clear_store_folder(folder);
                write_file(folder / "store.db", bytes);
                {
                    store reopened(folder);
                    if (reopened.has("secret") && reopened.get("secret") != "a token")
                        give_up("a secret came back changed");
                    const auto kept = reopened.take_set_aside();
                    if (reopened.began_anew() && (kept.empty() || read_file(kept.back()) != bytes))
                        give_up("the damaged store was not kept as it was");
                    reopened.set("after", "1");
                }
                if (!store(folder).has("after")) give_up("a store begun anew took no changes");
            },
            damaged_store_file};
}

/// A line of /proc/self/status in KiB, such as the resident memory "VmRSS" or its peak "VmHWM".
long process_status_kib(std::string_view name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(name) && line[name.size()] == ':') return std::atol(line.c_str() + name.size() + 1);
    give_up("the memory in use cannot be read");
}

/// Brings the peak that "VmHWM" tells down to what is resident now, so that the next peak is of what follows.
void reset_peak_memory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    if (!clear) give_up("the peak of the memory cannot be brought down");
}

/// Puts in an entry far larger than any, in another process: writing it holds it whole, and that is not the reading
/// that is measured.
void write_huge_entry(const std::filesystem::path& file, bool sealed) {
    const pid_t child = fork();
    if (child == 0) {
        const bool written = guarded("writing a huge entry", [&] {
            database(file).query("REPLACE INTO entry VALUES ('save1', zeroblob(100000000), ?)", {std::int64_t{sealed}});
        });
        std::_Exit(written ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        give_up("a huge entry could not be written");
}

/// One entry of a sound store, damaged in what it holds, in its sealed flag or in its size: it reads back whole, or is
/// kept whole in a file of its own. Now and then it is far larger than any, and must be set aside in little memory.
reader store_entry_reader() {
    const std::filesystem::path folder = use<store>().folder() / "fuzz_entry";
    const auto sample = [] { return profile().save_text(); };
    return {"store_entry", sample, [=, rounds = std::make_shared<int>(0)](const std::string& bytes) {
                const int round = (*rounds)++;
                const bool huge = round % 250 == 249;
                const bool sealed = round % 2 == 1;
                clear_store_folder(folder);
                {
                    store kept(folder);
                    sealed ? kept.set_secret("save1", bytes) : kept.set("save1", bytes);
                    kept.set("other", "1");
                }
                std::string stored;
                if (huge) {
                    write_huge_entry(folder / "store.db", round % 3 == 0);
                } else {
                    database file(folder / "store.db");
                    if (round % 3 == 0) file.query("UPDATE entry SET sealed = 1 - sealed WHERE key = 'save1'");
                    stored = file.query("SELECT value FROM entry WHERE key = 'save1'").at(0).at(0);
                }
                constexpr long k_most_memory_kib = 64 << 10;
                if (huge) reset_peak_memory();
                const long before = process_status_kib("VmRSS");
                store reopened(folder);
                if (huge)
                    if (huge && process_status_kib("VmHWM") - before > k_most_memory_kib)
                        give_up("a huge entry was held in memory");
                const auto kept = reopened.take_set_aside();
                if (!reopened.has("other")) give_up("a sound entry was lost beside a damaged one");
                if (reopened.has("save1")) {
                    // A sealed entry marked plain is read as it is stored; nothing can tell it from a plain one.
                    const std::string back = reopened.get("save1");
                    if (back != bytes && back != stored) give_up("an entry came back changed");
                } else if (kept.size() != 1 || (!huge && read_file(kept[0]) != stored)) {
                    give_up("an entry that could not be read was not kept whole");
                }
            }};
}

/// The local server's login, signed as the game signs it, with credentials that may be anything. Each round comes from
/// an address of its own, which the server would otherwise soon make wait for its many failures.
reader login_request_reader() {
    const std::filesystem::path folder = use<store>().folder() / "fuzz_server";
    auto server = std::make_shared<server::services>(folder);
    const auto sample = [] { return R"({"token":"a token","email":"someone@localhost"})"; };
    return {"login_request", sample, [server, rounds = std::make_shared<int>(0)](const std::string& bytes) {
                const http_fields fields =
                    with_signature({{"platform", "google"}, {"authdata", bytes}, {"time", game().DateTimepNow()}},
                                   server->ids().m_app_key);
                server::request asked;
                asked.m_fields.insert(fields.begin(), fields.end());
                asked.m_caller = fmt::format("caller {}", (*rounds)++);
                server->answer("POST", "/v2/sdk/login", asked);
            }};
}

/// Sends whole answers, head and all, as a slow or lying server would: in pieces with pauses between them, perhaps only
/// in part, perhaps holding the line open after the last piece until the caller hangs up. One caller at a time.
class trickling_server {
public:
    struct plan {
        std::size_t m_piece = 1;
        std::chrono::milliseconds m_pause{0};
        std::size_t m_sent = 0;  ///< of the answer; the rest never comes
        bool m_holds = false;    ///< the line stays open after the last piece
    };

    trickling_server() : m_listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in where{.sin_family = AF_INET, .sin_port = 0};
        inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
        socklen_t length = sizeof where;
        if (bind(m_listener, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
            listen(m_listener, 4) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&where), &length) != 0)
            fail("the trickling server cannot listen");
        m_port = ntohs(where.sin_port);
    }
    ~trickling_server() { close(m_listener); }
    trickling_server(const trickling_server&) = delete;
    trickling_server& operator=(const trickling_server&) = delete;

    std::string url() const { return fmt::format("http://127.0.0.1:{}/v2/sdk/login", m_port); }

    /// Answers the next caller by the plan, on a thread of its own that ends when the result is dropped.
    std::jthread answer(std::string bytes, plan how) {
        return std::jthread([this, bytes = std::move(bytes), how](const std::stop_token& stop) {
            pollfd listening{m_listener, POLLIN, 0};
            if (poll(&listening, 1, 2000) <= 0) return;
            const int caller = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (caller < 0) return;
            // The request is read first: closing on unread bytes would reset the line under the answer.
            std::string asked;
            for (char heard[512]; asked.find("\r\n\r\n") == std::string::npos;) {
                pollfd polled{caller, POLLIN, 0};
                if (poll(&polled, 1, 1000) <= 0) break;
                const ssize_t got = recv(caller, heard, sizeof heard, 0);
                if (got <= 0) break;
                asked.append(heard, static_cast<std::size_t>(got));
            }
            for (std::size_t at = 0; at < how.m_sent && !stop.stop_requested(); at += how.m_piece) {
                const std::size_t size = std::min(how.m_piece, how.m_sent - at);
                if (send(caller, bytes.data() + at, size, MSG_NOSIGNAL) <= 0) break;
                std::this_thread::sleep_for(how.m_pause);
            }
            // Until the caller hangs up.
            for (char heard[512]; how.m_holds && !stop.stop_requested();) {
                pollfd polled{caller, POLLIN, 0};
                if (poll(&polled, 1, 10) > 0 && recv(caller, heard, sizeof heard, 0) <= 0) break;
            }
            close(caller);
        });
    }

private:
    int m_listener;
    int m_port = 0;
};

/// Replies that trickle, stop short or lie about their length, through the game's own HTTP client: each must end by
/// its request's deadline, and what it gives is read as any reply is. A round that a fault of the client would let run
/// on is a failure of the trial.
reader trickled_reply_reader() {
    constexpr double k_deadline_seconds = 0.25;
    constexpr double k_late_seconds = 0.5;
    auto server = std::make_shared<trickling_server>();
    auto client = std::make_shared<curl_client>();
    const auto sample = [] {
        const std::string body = R"({"status":0,"data":{"uid":"12","token":"ab"}})";
        return fmt::format("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
                           body.size(), body);
    };
    const auto read = [=, round = std::make_shared<std::size_t>(0)](const std::string& bytes) {
        // The first round is the sample itself, which must read, so it comes whole and at once.
        random_source dice(std::hash<std::string>{}(bytes) + *round);
        trickling_server::plan how{.m_piece = bytes.size(), .m_sent = bytes.size()};
        if ((*round)++ > 0) {
            how.m_piece = dice.between(0, 4) == 0 ? 1 : static_cast<std::size_t>(dice.between(1, 64));
            how.m_pause = std::chrono::milliseconds(dice.between(0, 4));
            how.m_sent =
                dice.between(0, 4) == 0 ? static_cast<std::size_t>(dice.between(0, bytes.size() + 1)) : bytes.size();
            how.m_holds = dice.between(0, 3) == 0;
        }
        std::jthread answering = server->answer(bytes, how);

        const auto start = std::chrono::steady_clock::now();
        const auto transfer =
            client->start(http_request::get(server->url()).header("Connection", "close").within(k_deadline_seconds));
        client->wait(k_deadline_seconds + 2 * k_late_seconds);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!transfer->m_done || took > k_deadline_seconds + k_late_seconds)
            give_up(fmt::format("a trickled reply held its request for {:.2f} s", took));
        answering.request_stop();
        answering.join();
        const http_response& response = transfer->m_response;
        if (!response.ok()) fail("no reply: {}", response.m_error);
        need(server_reply::parse(response.m_body)).integer("uid");
    };
    // A whole reply that only comes slowly is worth a round of its own.
    const auto damage = [](std::string bytes, random_source& dice) {
        return dice.between(0, 4) == 0 ? bytes : damaged(std::move(bytes), dice);
    };
    return {"trickled_reply", sample, read, damage};
}

reader settings_reader() {
    return {"settings", [] { return use<embedded_server>().m_server.client_settings(); },
            [](const std::string& bytes) { parse_environment_settings(bytes); }, damaged_json};
}

/// Packed saves as the account server gives them. Every fourth round is one that weighs a few hundred kilobytes and
/// would unpack to 128 MiB of elements, which must be refused at little cost in memory.
reader cloud_text_reader() {
    auto swollen = std::make_shared<std::string>();
    const auto sample = [=] {
        std::string text = profile().save_text();
        std::string padding;
        padding.reserve(128u << 20);
        while (padding.size() < (128u << 20)) padding += "<a/>";
        text.insert(text.find('>') + 1, padding);
        *swollen = sys::CompressGZip(text);
        return sys::CompressGZip(profile().save_text());
    };
    const auto read = [](const std::string& bytes) { xml_file(sys::DeCmpressGZip(bytes), "the cloud save"); };
    return {"cloud_text", sample, [=, rounds = std::make_shared<int>(0)](const std::string& bytes) {
                if (++*rounds % 4 != 0) return read(bytes);
                constexpr long k_most_memory_kib = 64 << 10;
                static const long before = peak_memory_kib();
                guarded("a swollen cloud save", [&] { read(*swollen); });
                if (peak_memory_kib() - before > k_most_memory_kib) give_up("a swollen cloud save was held in memory");
            }};
}

std::vector<reader> readers(driver& game) {
    return {
        map_state_reader(),
        {"tile_grid", [] { return asset_bytes("map/blocks/den_tiles"); }, tile_grid::read},
        table_reader("t_item"),
        table_reader("t_main_chapter"),
        {"reply", [] { return R"({"status":0,"data":{"uid":"12","token":"ab","link":34,"list":[1,{"a":2}]}})"; },
         [](const std::string& bytes) { need(server_reply::parse(bytes)).integer("uid"); }, damaged_json},
        login_request_reader(),
        trickled_reply_reader(),
        settings_reader(),
        {"payment_report",
         [] {
             return payment_report{1234, true}.to_string();
         },
         [](const std::string& bytes) { payment_report::parse(bytes); }},
        {"version_list",
         [] {
             return R"(<root><versionlist><version ver="1.0.0" high_ver="1.0.1" ab_version="a"/></versionlist></root>)";
         },
         [](const std::string& bytes) { update_plan::read(xml_file(bytes, "list"), "1.0.0"); }},
        cloud_text_reader(),
        package_reader(),
        store_reader(),
        store_entry_reader(),
        asset_reader<story_script>("story", "story/trial"),
        asset_reader<node_template>("template", "ui/ui_win"),
        asset_reader<actor_script>("actor_script", "xml/unit/snag"),
        {"model", [] { return asset_bytes("model/actor/hero"); },
         [](const std::string& bytes) {
             model_data::load({"model/actor/hero", "glb", bytes});
         },
         half_lying(lying_model)},
        // Read as the game reads it, which decodes the pixels only when the picture is first drawn.
        {"picture", [] { return asset_bytes("icon/ui_close"); },
         [](const std::string& bytes) {
             const auto picture = texture::load({"icon/ui_close", "png", bytes});
             if (picture->is_encoded() && !picture->decode_copy()) log_error("icon/ui_close: does not decode");
         },
         half_lying(lying_picture)},
        asset_reader<sound_clip>("sound", "sound/ui/tick"),
        save_reader(game),
    };
}

const driver_verb k_fuzz("fuzz", [](const launch_options& options, const scenario_line& words) {
    driver game(options);
    game.enter_camp();
    set_console_log_level(log_level::off);
    for (const reader& each : readers(game)) {
        if (!words.rest(1).empty() && words.rest(1) != each.m_name) continue;
        const std::string sample = each.m_sample();
        each.m_read(sample);
        random_source dice(options.m_seed);
        int refused = 0;
        for (int round = 0; round < words.number(0); ++round) {
            alarm(k_seconds_to_a_hang);
            guarded(each.m_name, [&] { each.m_read(each.m_damage(sample, dice)); });
            refused += game.claim_errors("") ? 1 : 0;
        }
        fmt::print("{}: {} of {} refused\n", each.m_name, refused, words.word(0));
        std::fflush(stdout);
    }
});

}  // namespace
}  // namespace dw
