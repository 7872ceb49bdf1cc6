#pragma once
// The sweep's textual axis values turned into variants, naming the accepted
// values when one is wrong.

#include <string>
#include <vector>

#include "platform/foundation/error.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/font.hpp"
#include "probe/scenario/variant.hpp"

namespace quorbelui::cli::VariantParsing {

// "unknown <axis> '<value as typed>' — accepted: <values joined by ", ">"
class UnknownValue : public Error {
 public:
  enum class Case { unknownValue };

  static UnknownValue unknownValue(std::string axis, std::string value, std::vector<std::string> accepted);

  Case errorCase() const { return Case::unknownValue; }
  const std::string& axis() const { return axis_; }
  const std::string& value() const { return value_; }
  const std::vector<std::string>& accepted() const { return accepted_; }
  std::string description() const { return what(); }

 private:
  UnknownValue(std::string axis, std::string value, std::vector<std::string> accepted, const std::string& text)
      : Error(text), axis_(std::move(axis)), value_(std::move(value)), accepted_(std::move(accepted)) {}
  std::string axis_;
  std::string value_;
  std::vector<std::string> accepted_;
};

// "light" or "dark", in any letter case.
platform::ui::ColorScheme colorScheme(const std::string& text);
// One of the twelve size names ("xsmall" ... "accessibility5"), in any letter case.
platform::ui::DynamicTypeSize dynamicTypeSize(const std::string& text);

// Checks colour schemes, then type sizes, each in order (the first wrong one
// throws); locales are taken as given. Locales outermost; an empty list takes
// the baseline variant's value.
std::vector<probe::Variant> matrix(const std::vector<std::string>& locales,
                                   const std::vector<std::string>& colorSchemes,
                                   const std::vector<std::string>& dynamicTypeSizes);

}  // namespace quorbelui::cli::VariantParsing
