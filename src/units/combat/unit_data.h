#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "core/data/attribute.h"
#include "platform/base/ref.h"

namespace dw {

class buffer;
class gune;
class item;
class skill;
class unit;
struct s_t_class;
struct s_t_skill_book;
struct s_t_unit;
enum class e_type_buffer;
enum e_gune : int;

/// A learned node of the talent tree.
class skill_book {
public:
    explicit skill_book(const s_t_skill_book& row) : m_t_skill_book(&row) {}

    float get_att(e_unit_attribute att) const;
    /// The skill it grants, made on first use; none when it grants none.
    std::shared_ptr<skill> get_skill();

    const s_t_skill_book* m_t_skill_book;
    std::shared_ptr<skill> m_skill;
};

/// An actor's statistics. Nothing is cached: every attribute is worked out when it is asked for.
class unit_data : public std::enable_shared_from_this<unit_data> {
public:
    static constexpr int k_loadout_size = 3;

    /// Fills the record from the row of `m_id`. When there is none that is logged, and `m_t_unit` stays empty.
    void init();
    /// Between runs: resets the set talents and drops the items that do not outlast a run.
    void restart();

    // Attributes

    /// Asking for the maximum health or mana rescales the current value when the maximum has changed.
    float get_att(e_unit_attribute att);
    /// The same value, leaving health and mana as they are: for a screen that asks what a change would show.
    float peek_att(e_unit_attribute att);
    /// The value that counts for combat power: class, level and gear only.
    float get_att_normal(e_unit_attribute att) const;
    float get_item_att(e_unit_attribute att) const;
    float get_skill_book_att(e_unit_attribute att) const;
    float get_buffer_att(e_unit_attribute att) const;
    float get_buffer_att_pe(e_unit_attribute att) const;
    float get_fixed_att(e_unit_attribute att) const;
    void update_ce();

    // Health. The actor dies when it runs out; only `set_hp` and `recover` raise the dead.

    float get_hp() const { return m_hp; }
    bool has_hp(float value) const { return value <= m_hp; }
    void set_hp(float value);
    void add_hp(float value);
    void add_hp_per(float rate) { add_hp(m_max_hp * rate); }
    void cost_hp(float value);
    /// Sets health and mana to a share of their maxima.
    void recover(float rate);
    void recover_hp(float rate) { set_hp(get_att(e_max_hp) * rate); }

    // Mana

    float get_mp() const { return m_mp; }
    bool has_mp(float value) const { return value <= m_mp; }
    void set_mp(float value);
    void add_mp(float value);
    void add_mp_per(float rate) { add_mp(m_max_mp * rate); }
    /// Takes nothing and answers false when there is too little.
    bool cost_mp(float value);
    void recover_mp(float rate) { set_mp(get_att(e_max_mp) * rate); }
    /// One tick of regeneration.
    void heal_mp();

    // Skills and set talents

    std::shared_ptr<skill> get_skill(int id) const;
    /// The skills on the hero's buttons and keys, in their order.
    std::vector<std::shared_ptr<skill>> loadout() const;
    /// Gives the actor the skills of its row that it lacks, ahead of any others.
    void add_row_skills();
    /// Ends every cooldown.
    void refresh_skill();

    /// The first talent of a kind, unlocked or not.
    gune* get_gune(int kind) const;
    gune* get_unlocked_gune(e_gune kind) const;
    bool has_gune(int kind) const { return get_gune(kind) != nullptr; }
    /// How many worn pieces carry the talent with this id.
    int get_gune_num(int id) const;
    void init_gune();
    void remove_gune(int id);
    /// A talent will bring the actor back from its next death.
    bool has_revive() const;

    /// The resource slot that an item fills.
    static int get_res_type(int item_id);

    // Buffers (unit_data_buffers.cpp)

    /// Replaces one of the same id or food group. Only soldiers take buffers.
    void add_buffer(ref<unit> release, int id, int level);
    void remove_buffer(int id);
    void remove_buffer_type(e_type_buffer type);
    /// All but the weakness.
    void remove_all_buffer();
    /// Removes those whose time is up.
    void update_buffer();
    bool has_buffer(int id) const;
    bool has_buffer_type(e_type_buffer type) const;
    std::shared_ptr<buffer> m_weak_buff() const;

    ref<unit> m_unit;
    ref<unit> m_master;  ///< Whose attributes a built thing, a drone or a crystal follows.
    const s_t_unit* m_t_unit = nullptr;
    const s_t_class* m_t_class = nullptr;
    int m_id = 0;
    int m_level = 1;
    int m_ce = 0;                                ///< Combat power, as of the last `update_ce`.
    std::vector<std::shared_ptr<item>> m_items;  ///< Nothing at 0, the worn pieces, and from `k_bag_start` the bag.
    std::vector<std::shared_ptr<skill>> m_skills;
    std::vector<std::shared_ptr<buffer>> m_buffers;
    std::vector<std::shared_ptr<gune>> m_gunes;
    std::vector<std::shared_ptr<skill_book>> m_skill_books;
    float m_hp = 0;
    float m_mp = 0;
    float m_max_hp = 0;
    float m_max_mp = 0;
    float m_base_mp = 0;
    float m_mp_heal = 0;
    /// The end and the length of each skill's last cooldown, so that putting gear back on does not reset it.
    std::map<int, std::array<float, 2>> m_skill_cool_time;

private:
    float get_unbuffed_att(e_unit_attribute att);
    bool is_hero() const;

    template <class Test>
    void end_buffers(Test test, bool newest_first = false);
};

}  // namespace dw
