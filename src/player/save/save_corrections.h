#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace dw {

/// What reading a save found that no play makes, and how it was put right, each with the place where it stood. A save
/// that needed any is played as corrected, and its original is kept. Only a document that cannot be parsed at all is
/// given up.
class save_corrections {
public:
    /// Reads an attribute into `value`: a std::string, int, std::int64_t, float, bool or date_time. A number past the
    /// ends of its type becomes the nearer end (NaN is no number). An attribute that holds no such value, or that is
    /// missing while `needed`, leaves `value` as it was. Each of these is noted. It answers whether it read a value.
    template <class T>
    bool read(pugi::xml_node node, const char* name, T& value, bool needed = true);

    /// The same for a list with a '|' after every value. What holds no such value is left out, and noted.
    template <class T>
    void read_list(pugi::xml_node node, const char* name, std::vector<T>& values, bool needed = true);

    /// The value of one piece of text, found in `what` of `node`, as `read` takes it; nothing when it holds none.
    template <class T>
    std::optional<T> value_of(pugi::xml_node node, std::string_view what, std::string_view text);

    /// Brings `value` into [least, most], noting it when it was outside.
    void bound(pugi::xml_node node, const char* name, int& value, int least, int most);

    void note(pugi::xml_node where, std::string_view what);
    void note(std::string what) { m_list.push_back(std::move(what)); }

    const std::vector<std::string>& list() const { return m_list; }
    bool empty() const { return m_list.empty(); }

private:
    std::vector<std::string> m_list;
};

}  // namespace dw
