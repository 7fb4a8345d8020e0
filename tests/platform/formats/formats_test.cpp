/*
 * Pins down the text and file formats by small inputs with known results: numbers and patterns,
 * UTF-8, dates, XML, JSON, CSV, encodings and zip archives. Most cases pair a value that must pass
 * with its nearest neighbour that must not, such as a nesting depth and one more. Parsers of plain
 * values answer bad input with an empty optional, while those of files and encoded data throw
 * format_error, for XML and CSV with the file and line in front.
 */
#include <gmock/gmock.h>

#include "platform/formats/csv.h"
#include "platform/formats/encoding.h"
#include "platform/formats/files.h"
#include "platform/formats/json.h"
#include "platform/formats/text.h"
#include "platform/formats/utf8.h"
#include "platform/formats/xml.h"
#include "platform/formats/zip.h"
#include "support/temp_folder.h"

namespace dw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

TEST(text, numbers_must_be_whole_texts_and_finite) {
    EXPECT_EQ(parse_int(" +42 "), 42);
    EXPECT_EQ(parse_float("1E-05"), 1e-5f);
    // The last text is one past the largest 32-bit int, so overflow gives nothing rather than a
    // wrapped number.
    for (const char* text : {"", "4x", "1.5", "+-1", "2147483648"}) EXPECT_EQ(parse_int(text), std::nullopt) << text;
    for (const char* text : {"1,5", "nan", "inf", "1e99"}) EXPECT_EQ(parse_float(text), std::nullopt) << text;
}

TEST(text, number_forms) {
    // Halves round away from zero, so 2.5 under F0 gives 3, and a negative that rounds to zero
    // loses its sign. Percent forms multiply by 100 first: 0.125 becomes 12.5%.
    const std::tuple<double, const char*, const char*> cases[] = {
        {6.48, "", "6.48"},   {600, "", "600"},         {2.5, "F0", "3"},   {-0.04, "F1", "0.0"},
        {0.2, "p1", "20.0%"}, {7, "D2", "07"},          {7, "00", "07"},    {1.5, "0.##", "1.5"},
        {2, "0.##", "2"},     {0.125, "0.0%", "12.5%"}, {999, "N0", "999"}, {-1234567.8, "N0", "-1,234,568"}};
    for (const auto& [value, form, expected] : cases) EXPECT_EQ(number_text(value, form), expected) << form;
}

TEST(text, the_step_of_a_form_is_the_least_rise_that_always_shows) {
    const std::pair<const char*, double> cases[] = {{"F0", 1}, {"F1", 0.1},    {"N0", 1},       {"P1", 0.001},
                                                    {"D2", 1}, {"0.##", 0.01}, {"0.0%", 0.001}, {"", 0}};
    for (const auto& [form, step] : cases) {
        EXPECT_DOUBLE_EQ(number_step(form), step) << form;
        // The empty form has no fixed step. With a step of 0 both texts below would be equal and
        // the check would fail.
        if (step == 0) continue;
        // Starts are counted in steps and lie on both sides of a rounding edge: under F0, 0.49 and
        // 1.49 show 0 and 1, while 0.5 and 1.5 show 1 and 2.
        for (const double start : {0.0, 0.49, 0.5, 2.3, 17.99}) {
            EXPECT_NE(number_text(start * step, form), number_text((start + 1) * step, form)) << form << start;
        }
        // A smaller rise can stay hidden, since 0.1 and 0.4 of a step both round down to zero.
        EXPECT_EQ(number_text(0.1 * step, form), number_text(0.4 * step, form)) << form;
    }
}

TEST(text, patterns_survive_a_translators_slip) {
    EXPECT_EQ(format_text("{1} of {0:F1} {{x}}", 2.25f, "some"), "some of 2.3 {x}");
    // A placeholder without an argument, one that is no number and an unclosed brace stay in the
    // text as they are, so a bad translation still shows.
    EXPECT_EQ(format_text("{0} {2} {oops} {", 1), "1 {2} {oops} {");
}

TEST(text, lists) {
    EXPECT_THAT(split("a||b", '|'), ElementsAre("a", "", "b"));
    // join_list ends every item with the bar, the last included. split_int_list skips empty items,
    // so it reads such text back without an extra number.
    EXPECT_EQ(join_list(std::vector{0.5f, 3.f}), "0.5|3|");
    EXPECT_THAT(split_int_list("1||2|"), ElementsAre(1, 2));
}

TEST(utf8, counts_characters_and_replaces_broken_ones) {
    EXPECT_EQ(utf8_prefix("点灯人", 2), "点灯");
    // The literal is split because the b would otherwise be read as another digit of the hex
    // escape. E7 82 are the first two bytes of a three-byte character, and each of them becomes a
    // replacement character of its own.
    EXPECT_EQ(utf8_decode("a\xFF"
                          "b\xE7\x82"),
              U"a\uFFFDb\uFFFD\uFFFD");
}

TEST(date_time, the_saved_form_reaches_from_year_one) {
    // A default date_time is the first moment of year one. Midnight and noon are both written as
    // 12, told apart by AM and PM.
    const std::pair<date_time, const char*> cases[] = {{{}, "1/1/0001 12:00:00 AM"},
                                                       {{2024, 2, 29, 12, 5, 9}, "2/29/2024 12:05:09 PM"},
                                                       {{9999, 12, 31, 23, 59, 59}, "12/31/9999 11:59:59 PM"}};
    for (const auto& [moment, text] : cases) {
        EXPECT_EQ(moment.to_string(), text);
        EXPECT_EQ(date_time::parse(text), moment);
    }
    // February 2024 has 29 days, an hour with PM ends at 12, hour 24 does not exist, and years
    // stop at 9999.
    for (const char* text : {"", "2/30/2024", "1/1/2024 13:00:00 PM", "2024-05-01 24:00:00", "1/1/70000"}) {
        EXPECT_EQ(date_time::parse(text), std::nullopt) << text;
    }
}

TEST(date_time, arithmetic_knows_the_calendar_and_stops_at_its_ends) {
    const date_time moment = date_time::parse("2024-05-01 08:00:00").value_or(date_time());
    // The moment is taken as UTC. Days of the week count from Sunday as 0, so this Wednesday is 3.
    EXPECT_EQ(moment.unix_seconds(), 1714550400);
    EXPECT_EQ(moment.day_of_week(), 3);
    EXPECT_EQ(moment.add_hours(-9).date(), date_time(2024, 4, 30));
    // Steps far beyond the calendar stop at its first or last year instead of overflowing.
    EXPECT_EQ(moment.add_days(-1e30), date_time());
    EXPECT_EQ(moment.add_days(1e30).year(), 9999);
}

TEST(xml, errors_name_file_and_line) {
    EXPECT_THAT([] { xml_file("<a>\n<b>\n</a>", "map.xml"); }, ThrowsMessage<format_error>(StartsWith("map.xml:3:")));
    const xml_file file("<a>\n\n<b n='x' e=''/></a>", "map.xml");
    const pugi::xml_node b = file.root("a").child("b");
    // A value that is present but no number is an error and does not fall back to the default. An
    // empty one, as in e below, does.
    EXPECT_THAT([&] { optional_attribute(b, "n", 1); }, ThrowsMessage<format_error>(StartsWith("map.xml:3:")));
    EXPECT_THROW(required_attribute<int>(b, "missing"), format_error);
    EXPECT_EQ(optional_attribute(b, "e", 7), 7);
}

// Even levels open an object and odd ones an array, and the second loop closes them in reverse: a
// depth of 2 gives {"a":[1]}.
std::string nested(int depth, std::string_view inside = "1") {
    std::string text;
    for (int level = 0; level < depth; ++level) text += level % 2 ? "[" : "{\"a\":";
    text += inside;
    for (int level = depth - 1; level >= 0; --level) text += level % 2 ? "]" : "}";
    return text;
}

TEST(json, refuses_nesting_deeper_than_the_game_reads_without_walking_it) {
    EXPECT_TRUE(parse_json(nested(k_deepest_json)));
    EXPECT_FALSE(parse_json(nested(k_deepest_json + 1)));
    EXPECT_FALSE(parse_json(nested(100'000)));
    // Brackets inside strings, escaped quotes among them, are text.
    const std::string brackets = "\"\\\"" + std::string(1000, '[') + "\"";
    EXPECT_EQ(parse_json(nested(k_deepest_json, brackets)).value().dump().size(),
              nested(k_deepest_json, brackets).size());
}

TEST(json, reads_an_object_of_many_keys_in_their_order_and_writes_it_back_as_it_came) {
    constexpr int k_keys = 40'000;
    std::string text = "{";
    // Keys against their sorted order, and values of every kind.
    const std::array<std::string_view, 8> values{"null", "true",   "-1",     "18446744073709551615",
                                                 "1.5",  "\"灯\"", "[1,{}]", R"({"b":[],"a":0})"};
    // Keys run down from k40000 to k1, and the remainder by 8 picks the value, so k7 gets the last
    // entry and k5 the sixth. The comma left after k1 is then overwritten by the closing brace.
    for (int key = k_keys; key > 0; --key) text += fmt::format("\"k{}\":{},", key, values[key % values.size()]);
    text.back() = '}';

    const json read = parse_json(text).value();
    EXPECT_EQ(json_text(read), text);
    EXPECT_EQ(read.begin().key(), fmt::format("k{}", k_keys));
    // A value that is no string comes back as its JSON text, while a string comes back without
    // quotes.
    EXPECT_EQ(json_string(read, "k7"), R"({"b":[],"a":0})");
    EXPECT_EQ(json_string(read, "k5"), "灯");
}

TEST(json, refuses_an_object_that_gives_a_key_twice) {
    // The object is left open on purpose: one case below ends it with a second k0, 10,000 keys
    // after the first, and the other just closes it.
    std::string far_apart = R"({"k0":0)";
    for (int key = 1; key < 10'000; ++key) far_apart += fmt::format(",\"k{}\":0", key);
    for (const std::string& twice : {std::string(R"({"a":1,"a":2})"), std::string(R"({"a":1,"b":{"c":1,"d":2,"c":1}})"),
                                     std::string(R"([{"x":1},{"x":1,"y":2,"x":3}])"), far_apart + R"(,"k0":1})"}) {
        EXPECT_FALSE(parse_json(twice)) << twice.substr(0, 40);
    }
    // The same key in different objects is no repetition.
    EXPECT_TRUE(parse_json(R"([{"a":1},{"a":{"a":[{"a":2}]}}])"));
    EXPECT_TRUE(parse_json(far_apart + "}"));
}

TEST(csv, keeps_rows_on_their_lines) {
    const auto rows = parse_csv(
        "\xEF\xBB\xBF"
        "a,\"b,\"\"c\"\"\", d\r\n\n,x,\n",
        "t.csv");
    // The byte order mark is gone, the space before d stays, and the blank line is kept as an
    // empty row, so a row's index still tells its line. The final line break starts no further
    // row.
    EXPECT_THAT(rows, ElementsAre(ElementsAre("a", "b,\"c\"", " d"), ElementsAre(), ElementsAre("", "x", "")));
    EXPECT_EQ(parse_csv(csv_line(rows[0]), "").front(), rows[0]);
    EXPECT_THAT([] { parse_csv("a\n\"b\nc", "t.csv"); }, ThrowsMessage<format_error>(StartsWith("t.csv:2:")));
}

TEST(encoding, known_values) {
    EXPECT_EQ(md5_hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(base64_encode("wick"), "d2ljaw==");
    EXPECT_EQ(base64_decode("d2lj\naw=="), "wick");
    EXPECT_EQ(url_encode("a+b/灯"), "a%2Bb%2F%E7%81%AF");
    for (const char* text : {"abc", "a=bc", "ab!d", "===="}) EXPECT_THROW(base64_decode(text), format_error) << text;
}

TEST(encoding, gzip_gives_back_everything_or_nothing) {
    constexpr std::size_t k_largest = 1u << 20;
    // The last text is exactly as long as the bound, which must still be accepted.
    for (const std::string& text : {std::string(), std::string(200'000, 'x') + "灯", std::string(k_largest, 'x')}) {
        const std::string packed = gzip_compress(text);
        EXPECT_EQ(gzip_decompress(base64_decode(base64_encode(packed)), k_largest), text);
        // Cutting one byte damages only the trailer behind the packed data, and even that must
        // fail.
        EXPECT_THROW(gzip_decompress(packed.substr(0, packed.size() - 1), k_largest), format_error);
    }
    // A few kilobytes that would unpack to far more are given up on where they cross the bound.
    const std::string swollen = gzip_compress(std::string(64u << 20, '\0'));
    EXPECT_LT(swollen.size(), 100u << 10);
    EXPECT_THAT([&] { gzip_decompress(swollen, k_largest); },
                ThrowsMessage<format_error>(HasSubstr("unpacks to more than 1048576 bytes")));
}

TEST(zip, refuses_an_archive_that_gives_a_name_twice) {
    const temp_folder folder;
    write_zip(folder / "a.zip", {{"one.txt", "first"}, {"two.txt", "second"}}, e_zip_method::stored);
    EXPECT_THAT(zip_reader(folder / "a.zip").names(), testing::ElementsAre("one.txt", "two.txt"));
    // Both names are equally long, so the replacement moves no offset and the archive stays
    // readable apart from the repeated name.
    write_file(folder / "a.zip", replace_all(read_file(folder / "a.zip").value_or(""), "two.txt", "one.txt"));
    EXPECT_THAT([&] { zip_reader{folder / "a.zip"}; },
                ThrowsMessage<format_error>(HasSubstr("the entry \"one.txt\" is given more than once")));
}

TEST(zip, notices_a_changed_byte) {
    const temp_folder folder;
    const std::string text = std::string(200'000, '.') + "lamplight";  // more than a block
    // Stored entries keep their text as it is in the archive, so the replacement further down can
    // find the word. It keeps the length too, which leaves the checksum as the thing that no
    // longer fits.
    write_zip(folder / "a.zip", {{"one.txt", text}}, e_zip_method::stored);
    zip_reader sound(folder / "a.zip");
    EXPECT_EQ(sound.read("one.txt"), text);
    std::string blocks;
    sound.read_in_blocks("one.txt", [&](std::string_view block) { blocks += block; });
    EXPECT_EQ(blocks, text);

    write_file(folder / "a.zip", replace_all(read_file(folder / "a.zip").value_or(""), "lamplight", "lampnight"));
    zip_reader changed(folder / "a.zip");
    EXPECT_THROW(changed.read("one.txt"), format_error);
    EXPECT_THROW(changed.read_in_blocks("one.txt", [](std::string_view) {}), format_error);
}

}  // namespace
}  // namespace dw
