#include "cli/commands/variant_parsing.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli::VariantParsing {
namespace {

using platform::ui::ColorScheme;
using platform::ui::DynamicTypeSize;

constexpr std::string_view kUnknownLead = "unknown ";
constexpr std::string_view kValueOpen = " '";
constexpr std::string_view kAcceptedLead = "' \u2014 accepted: ";
constexpr std::string_view kSeparator = ", ";
constexpr std::string_view kColorSchemeAxis = "color scheme";
constexpr std::string_view kTypeSizeAxis = "dynamic type size";

// In the order the error lists them.
constexpr std::array<std::pair<std::string_view, ColorScheme>, 2> kColorSchemes{{
    {"light", ColorScheme::light},
    {"dark", ColorScheme::dark},
}};

// In ascending order of name, the order the error lists them.
constexpr std::array<std::pair<std::string_view, DynamicTypeSize>, 12> kTypeSizes{{
    {"accessibility1", DynamicTypeSize::accessibility1},
    {"accessibility2", DynamicTypeSize::accessibility2},
    {"accessibility3", DynamicTypeSize::accessibility3},
    {"accessibility4", DynamicTypeSize::accessibility4},
    {"accessibility5", DynamicTypeSize::accessibility5},
    {"large", DynamicTypeSize::large},
    {"medium", DynamicTypeSize::medium},
    {"small", DynamicTypeSize::small},
    {"xlarge", DynamicTypeSize::xLarge},
    {"xsmall", DynamicTypeSize::xSmall},
    {"xxlarge", DynamicTypeSize::xxLarge},
    {"xxxlarge", DynamicTypeSize::xxxLarge},
}};

template <class Value, std::size_t N>
Value lookUp(const std::array<std::pair<std::string_view, Value>, N>& table, std::string_view axis,
             const std::string& text) {
  const std::string lowered = foundation::toLowerCase(text);
  std::vector<std::string> accepted;
  for (const auto& [name, value] : table) {
    if (name == lowered) return value;
    accepted.emplace_back(name);
  }
  throw UnknownValue::unknownValue(std::string(axis), text, std::move(accepted));
}

}  // namespace

UnknownValue UnknownValue::unknownValue(std::string axis, std::string value, std::vector<std::string> accepted) {
  std::string text = std::string(kUnknownLead) + axis + std::string(kValueOpen) + value + std::string(kAcceptedLead);
  for (std::size_t i = 0; i < accepted.size(); ++i) {
    if (i > 0) text += kSeparator;
    text += accepted[i];
  }
  return UnknownValue(std::move(axis), std::move(value), std::move(accepted), text);
}

ColorScheme colorScheme(const std::string& text) { return lookUp(kColorSchemes, kColorSchemeAxis, text); }

DynamicTypeSize dynamicTypeSize(const std::string& text) { return lookUp(kTypeSizes, kTypeSizeAxis, text); }

std::vector<probe::Variant> matrix(const std::vector<std::string>& locales,
                                   const std::vector<std::string>& colorSchemes,
                                   const std::vector<std::string>& dynamicTypeSizes) {
  std::vector<ColorScheme> schemes;
  for (const std::string& text : colorSchemes) schemes.push_back(colorScheme(text));
  std::vector<DynamicTypeSize> sizes;
  for (const std::string& text : dynamicTypeSizes) sizes.push_back(dynamicTypeSize(text));
  return probe::Variant::matrix(locales, std::move(schemes), std::move(sizes), {}, {});
}

}  // namespace quorbelui::cli::VariantParsing
