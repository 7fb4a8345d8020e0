#pragma once

#include "core/data/reader/cvs.h"

#include <functional>
#include <type_traits>

namespace dw {

/// What the values in a column name, so that the content check can follow them.
struct column_link {
    enum class kind { none, text_key, asset, row_id };

    kind m_kind = kind::none;
    std::string_view m_table{};   ///< For `row_id`: the table whose first column holds the ids.
    int m_stride = 1;             ///< 2 in a list of pairs, where every other element is an amount.
    std::string_view m_folder{};  ///< For `asset`: what goes before the value, "map/" where the column names a map.
};

inline constexpr column_link k_asset_path{column_link::kind::asset};

/// A name that the game looks up below a folder: a map, a panel, a story.
constexpr column_link asset_in(std::string_view folder) { return {column_link::kind::asset, {}, 1, folder}; }

constexpr column_link id_of(std::string_view table) { return {column_link::kind::row_id, table}; }

/// For a flat list of pairs whose first halves are ids.
constexpr column_link pairs_of(std::string_view table) { return {column_link::kind::row_id, table, 2}; }

/// One column of a table as its reader declares it, which the baker checks tables by.
struct column_info {
    int m_index = 0;
    std::string m_name;
    std::string_view m_kind;
    column_link m_link;
};

/// Turns a text key into the player's language.
using translator = std::function<std::string(const std::string& key)>;

/// The vocabulary in which a record declares its columns. A declaration is run in one of two ways: over a row of a
/// table, which fills the record, or over nothing, which lists the columns for the header check and the manual.
class table_row {
public:
    table_row(const cvs& table, int y, const translator& translate);
    explicit table_row(std::vector<column_info>& listing);

    /// The kind of cell follows from the type of the field.
    void column(int x, std::string_view name, int& field, column_link link = {});
    void column(int x, std::string_view name, float& field);
    void column(int x, std::string_view name, double& field);
    void column(int x, std::string_view name, std::string& field, column_link link = {});
    void column(int x, std::string_view name, std::vector<int>& field, column_link link = {});
    void column(int x, std::string_view name, std::vector<float>& field);
    void column(int x, std::string_view name, std::vector<std::string>& field, column_link link = {});

    template <class Enum>
    requires std::is_enum_v<Enum>
    void column(int x, std::string_view name, Enum& field) {
        int number = 0;
        column(x, name, number);
        field = static_cast<Enum>(number);
    }

    /// A text key, stored translated.
    void text(int x, std::string_view name, std::string& field);
    /// A list of text keys, each stored translated.
    void texts(int x, std::string_view name, std::vector<std::string>& field);
    /// One text key whose translation is a list.
    void split_text(int x, std::string_view name, std::vector<std::string>& field);

    /// A list of ids and amounts. A cell of one element, such as "0", is an error.
    void integer_pairs(int x, std::string_view name, std::vector<int>& ids, std::vector<int>& amounts,
                       column_link link = {});
    /// A list of ids and amounts. A cell of one element is no pairs.
    void text_pairs(int x, std::string_view name, std::vector<int>& ids, std::vector<int>& amounts,
                    column_link link = {});
    void text_pairs(int x, std::string_view name, std::vector<int>& ids, std::vector<float>& amounts);
    /// Text pairs that may be given through a text key, so that they can differ by language.
    void translated_pairs(int x, std::string_view name, std::vector<int>& ids, std::vector<int>& amounts);

    /// Two numbers that must both be there.
    void fixed_pair(int x, std::string_view name, int& first, int& second);
    void fixed_pair(int x, std::string_view name, float& first, float& second);
    /// Two numbers; any other count of elements leaves both as they are.
    void optional_pair(int x, std::string_view name, int& first, int& second, column_link link = {});

    /// Whether this is the first row below the header.
    bool is_first() const { return m_y <= 1; }
    /// Refuses the row, blaming its first column.
    [[noreturn]] void fail(std::string reason) const;

private:
    /// True when the column was only listed and there is nothing to read.
    bool listed(int x, std::string_view name, std::string_view kind, column_link link = {});
    std::string translated(int x) const;
    std::vector<std::string> at_least_two(int x) const;

    template <class Amount>
    void unzip(int x, const std::vector<std::string>& pieces, std::vector<int>& ids, std::vector<Amount>& amounts);

    const cvs* m_table = nullptr;
    int m_y = 0;
    const translator* m_translate = nullptr;
    std::vector<column_info>* m_listing = nullptr;
};

}  // namespace dw
