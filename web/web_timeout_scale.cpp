#include "web/web_timeout_scale.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "web/parse_double.hpp"

namespace quorbelui::web {
namespace {

constexpr double kLowest = 1;
constexpr double kHighest = 10;

double scaleOf(std::optional<std::string_view> value) {
  if (!value) return kLowest;
  std::optional<double> number = parseDouble(*value);
  if (!number || std::isnan(*number) || std::isinf(*number) || *number < kLowest) return kLowest;
  return std::min(*number, kHighest);
}

}  // namespace

double webTimeoutScale(const std::map<std::string, std::string, std::less<>>& environment) {
  auto found = environment.find(kWebTimeoutScaleVariable);
  return scaleOf(found == environment.end() ? std::nullopt : std::optional<std::string_view>(found->second));
}

double webTimeoutScale() {
  static const double scale = [] {
    const char* value = std::getenv(std::string(kWebTimeoutScaleVariable).c_str());
    return scaleOf(value ? std::optional<std::string_view>(value) : std::nullopt);
  }();
  return scale;
}

}  // namespace quorbelui::web
