/*
 * Carries out column declarations against one row of a table, or records them without reading a
 * cell. The constructor picks the mode: each declaring method first asks `listed`, which in
 * listing mode stores the column and makes the method stop before it touches the table, because
 * there is none. In reading mode the table object parses the cell and is told the row and column
 * to blame. Cells that hold pairs go through `unzip` or `at_least_two`, where their element counts
 * are checked.
 */
#include "core/data/reader/table_row.h"

#include "platform/formats/text.h"

namespace dw {
namespace {

constexpr column_link k_text_key{column_link::kind::text_key};

// Works on a copy, so the caller's link keeps its stride. A default link also gets stride 2 here:
// its kind stays `none`, but the listing still shows that the elements come in twos.
column_link paired(column_link link) {
    link.m_stride = 2;
    return link;
}

}  // namespace

// Keeps addresses, not copies, so the table and the translator must both outlive the row.
table_row::table_row(const cvs& table, int y, const translator& translate)
    : m_table(&table), m_y(y), m_translate(&translate) {}

// Leaves the table and the translator null and the row number at 0. `is_first` therefore answers
// true while listing, and `fail` must not be called.
table_row::table_row(std::vector<column_info>& listing) : m_listing(&listing) {}

// The name is copied, but the kind and the views inside the link are not; they must point at text
// that outlives the listing, such as string literals.
bool table_row::listed(int x, std::string_view name, std::string_view kind, column_link link) {
    if (m_listing) m_listing->push_back({x, std::string(name), kind, link});
    return m_listing != nullptr;
}

void table_row::fail(std::string reason) const { m_table->fail(m_y, 0, std::move(reason)); }

void table_row::column(int x, std::string_view name, int& field, column_link link) {
    if (!listed(x, name, "integer", link)) field = m_table->get_int(m_y, x);
}

void table_row::column(int x, std::string_view name, float& field) {
    if (!listed(x, name, "number")) field = m_table->float_in(m_y, x, m_table->get(m_y, x));
}

void table_row::column(int x, std::string_view name, double& field) {
    if (!listed(x, name, "number")) field = m_table->get_number(m_y, x);
}

void table_row::column(int x, std::string_view name, std::string& field, column_link link) {
    if (!listed(x, name, "text", link)) field = m_table->get(m_y, x);
}

// The stride changes the kind that is listed, not the reading: "7|2" is stored as {7, 2} in the
// one vector either way.
void table_row::column(int x, std::string_view name, std::vector<int>& field, column_link link) {
    if (!listed(x, name, link.m_stride == 2 ? "pairs" : "integers", link)) field = m_table->get_ints(m_y, x);
}

void table_row::column(int x, std::string_view name, std::vector<float>& field) {
    if (!listed(x, name, "numbers")) field = m_table->get_floats(m_y, x);
}

void table_row::column(int x, std::string_view name, std::vector<std::string>& field, column_link link) {
    if (!listed(x, name, "texts", link)) field = m_table->gets(m_y, x);
}

std::string table_row::translated(int x) const { return (*m_translate)(m_table->get(m_y, x)); }

void table_row::text(int x, std::string_view name, std::string& field) {
    if (!listed(x, name, "key", k_text_key)) field = translated(x);
}

// Translates after splitting and appends to the field, so a '|' inside a translation does not make
// a further entry. `split_text` does it the other way round.
void table_row::texts(int x, std::string_view name, std::vector<std::string>& field) {
    if (listed(x, name, "keys", k_text_key)) return;
    for (const std::string& key : m_table->gets(m_y, x)) field.push_back((*m_translate)(key));
}

void table_row::split_text(int x, std::string_view name, std::vector<std::string>& field) {
    if (!listed(x, name, "key of a list", k_text_key)) field = split(translated(x), '|');
}

template <class Amount>
void table_row::unzip(int x, const std::vector<std::string>& pieces, std::vector<int>& ids,
                      std::vector<Amount>& amounts) {
    // Checked before the loop, which reads `pieces[i + 1]` without a test of its own. "5|10|6|20"
    // gives ids {5, 6} and amounts {10, 20}; "5|10|6" is refused.
    if (pieces.size() % 2 != 0) m_table->fail(m_y, x, "a list of pairs needs an even number of elements");
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        ids.push_back(m_table->int_in(m_y, x, pieces[i]));
        if constexpr (std::is_integral_v<Amount>)
            amounts.push_back(m_table->int_in(m_y, x, pieces[i + 1]));
        else
            amounts.push_back(m_table->float_in(m_y, x, pieces[i + 1]));
    }
}

void table_row::integer_pairs(int x, std::string_view name, std::vector<int>& ids, std::vector<int>& amounts,
                              column_link link) {
    if (!listed(x, name, "pairs", paired(link))) unzip(x, m_table->gets(m_y, x), ids, amounts);
}

void table_row::text_pairs(int x, std::string_view name, std::vector<int>& ids, std::vector<int>& amounts,
                           column_link link) {
    if (listed(x, name, "pairs", paired(link))) return;
    // One element, such as the "0" of an empty cell, adds nothing to either list. Three elements
    // pass this test and are then refused by `unzip`.
    if (const auto pieces = m_table->gets(m_y, x); pieces.size() > 1) unzip(x, pieces, ids, amounts);
}

void table_row::text_pairs(int x, std::string_view name, std::vector<int>& ids, std::vector<float>& amounts) {
    if (listed(x, name, "pairs")) return;
    if (const auto pieces = m_table->gets(m_y, x); pieces.size() > 1) unzip(x, pieces, ids, amounts);
}

void table_row::translated_pairs(int x, std::string_view name, std::vector<int>& ids, std::vector<int>& amounts) {
    if (listed(x, name, "pairs, or their key")) return;
    // The whole cell is translated as one key before it is split, so the pairs come from the
    // translation.
    if (const auto pieces = split(translated(x), '|'); pieces.size() > 1) unzip(x, pieces, ids, amounts);
}

std::vector<std::string> table_row::at_least_two(int x) const {
    auto pieces = m_table->gets(m_y, x);
    if (pieces.size() < 2) m_table->fail(m_y, x, "two numbers separated by '|' are needed");
    return pieces;
}

void table_row::fixed_pair(int x, std::string_view name, int& first, int& second) {
    if (listed(x, name, "two integers")) return;
    // More than two elements are accepted and the rest ignored: "3|4|5" gives 3 and 4.
    const auto pieces = at_least_two(x);
    first = m_table->int_in(m_y, x, pieces[0]);
    second = m_table->int_in(m_y, x, pieces[1]);
}

void table_row::fixed_pair(int x, std::string_view name, float& first, float& second) {
    if (listed(x, name, "two numbers")) return;
    const auto pieces = at_least_two(x);
    first = m_table->float_in(m_y, x, pieces[0]);
    second = m_table->float_in(m_y, x, pieces[1]);
}

void table_row::optional_pair(int x, std::string_view name, int& first, int& second, column_link link) {
    if (listed(x, name, "two integers or none", paired(link))) return;
    // `fixed_pair` asks `listed` again, but this line is reached only in reading mode, so the
    // column is not listed twice.
    if (m_table->gets(m_y, x).size() == 2) fixed_pair(x, name, first, second);
}

}  // namespace dw
