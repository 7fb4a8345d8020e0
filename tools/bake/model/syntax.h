#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The words of the model recipe language (docs/models.md), without their meaning.
namespace dw::recipe {

/// One line, `verb argument... name=value...`, with the block that it opens.
struct statement {
    std::string m_verb;
    std::vector<std::string> m_arguments;
    std::vector<std::pair<std::string, std::string>> m_options;
    std::vector<statement> m_body;
    std::string m_place;  ///< "file:line"

    [[noreturn]] void fail(const std::string& what) const;
    const std::string& argument(size_t index) const;
    const std::string* option(std::string_view name) const;
};

std::vector<statement> parse(std::string_view text, const std::string& file);

/// Every value is a list of numbers: a size, a point and a colour alike.
using value = std::vector<float>;
using variables = std::map<std::string, value, std::less<>>;

/// A repeatable stream of numbers, so that a recipe always bakes to the same model.
class dice {
public:
    explicit dice(std::string_view seed = {});
    float between(float low, float high);

private:
    unsigned m_state = 2166136261u;
};

/// Works out `expression`; a mistake in it is reported against `where`.
value evaluate(std::string_view expression, const variables& known, dice& chance, const statement& where);

}  // namespace dw::recipe
