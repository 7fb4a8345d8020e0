#include "platform/formats/json.h"

#include <algorithm>
#include <vector>

#include "platform/formats/text.h"

namespace dw {
namespace {

/// Builds a document as the parser reads it, refusing it at the first bracket past `k_deepest_json`. An object's
/// members are appended as they come, and its keys are sorted once when it closes, to refuse one given twice: looking
/// each new key up among those before it would cost n² for n keys.
class document_builder {
public:
    explicit document_builder(json& root) : m_root(root) {}

    bool null() { return place(nullptr); }
    bool boolean(bool value) { return place(value); }
    bool number_integer(json::number_integer_t value) { return place(value); }
    bool number_unsigned(json::number_unsigned_t value) { return place(value); }
    bool number_float(json::number_float_t value, const json::string_t& /*text*/) { return place(value); }
    bool string(json::string_t& value) { return place(std::move(value)); }
    bool binary(json::binary_t& value) { return place(json::binary(std::move(value))); }

    bool start_object(std::size_t /*size*/) { return open(json::object()); }
    bool key(json::string_t& name) {
        members(*m_open.back()).emplace_back(std::move(name), nullptr);
        return true;
    }
    bool end_object() {
        const bool unique = !repeats_a_key(m_open.back()->get_ref<const json::object_t&>());
        m_open.pop_back();
        return unique;
    }
    bool start_array(std::size_t /*size*/) { return open(json::array()); }
    bool end_array() {
        m_open.pop_back();
        return true;
    }

    bool parse_error(std::size_t /*at*/, const std::string& /*token*/, const nlohmann::detail::exception& /*why*/) {
        return false;
    }

private:
    /// An object's members as the list that they are, without the search for an equal key that adding one does.
    static std::vector<json::object_t::value_type>& members(json& object) { return object.get_ref<json::object_t&>(); }

    static bool repeats_a_key(const json::object_t& object) {
        if (object.size() < 2) return false;
        std::vector<std::string_view> keys;
        keys.reserve(object.size());
        for (const auto& [key, value] : object) keys.emplace_back(key);
        std::ranges::sort(keys);
        return std::ranges::adjacent_find(keys) != keys.end();
    }

    /// Where a new value goes: the root, the end of the open array, or the member whose key came last.
    json& put(json value) {
        if (m_open.empty()) return m_root = std::move(value);
        json& parent = *m_open.back();
        if (parent.is_array()) return parent.get_ref<json::array_t&>().emplace_back(std::move(value));
        return members(parent).back().second = std::move(value);
    }

    bool place(json value) {
        put(std::move(value));
        return true;
    }

    bool open(json value) {
        if (std::ssize(m_open) == k_deepest_json) return false;
        m_open.push_back(&put(std::move(value)));
        return true;
    }

    /// The arrays and objects being read, outermost first. Each lies in the one before it, which gains nothing
    /// while it is open, so none moves.
    std::vector<json*> m_open;
    json& m_root;
};

}  // namespace

std::optional<json> parse_json(std::string_view text) {
    json root;
    document_builder builder(root);
    if (!json::sax_parse(text, &builder)) return std::nullopt;
    return std::optional<json>(std::in_place, std::move(root));
}

std::string json_text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

const json& json_member(const json& object, std::string_view key) {
    static const json k_null;
    const auto found = object.find(std::string(key));
    return found == object.end() ? k_null : *found;
}

std::string json_as_text(const json& value) {
    if (value.is_null()) return "";
    return value.is_string() ? value.get<std::string>() : json_text(value);
}

std::string json_string(const json& object, std::string_view key) { return json_as_text(json_member(object, key)); }

std::optional<std::int64_t> json_integer(const json& object, std::string_view key) {
    return parse_long(json_string(object, key));
}

}  // namespace dw
