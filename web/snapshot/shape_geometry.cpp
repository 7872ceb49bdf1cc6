#include "web/snapshot/shape_geometry.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <string>

#include "web/parse_double.hpp"

namespace quorbelui::web {
namespace {

bool isNumberStart(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'; }

// The end of the number that starts at `at`: digits with one decimal point and an exponent. A second point or
// a sign starts the next number, as path data reads "0.5.5" and "1-2".
std::size_t numberEnd(std::string_view data, std::size_t at) {
  std::size_t end = at;
  if (data[end] == '-' || data[end] == '+') ++end;
  bool point = false;
  while (end < data.size()) {
    char c = data[end];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      ++end;
    } else if (c == '.' && !point) {
      point = true;
      ++end;
    } else if ((c == 'e' || c == 'E') && end + 1 < data.size()) {
      end += (data[end + 1] == '-' || data[end + 1] == '+') ? 2 : 1;
      point = true;
    } else {
      break;
    }
  }
  return end;
}

// Path data made of moves alone, each to one point: a move followed by more coordinates draws lines to them.
bool onlyMoves(std::string_view data) {
  std::optional<int> coordinates;  // after the current move
  for (std::size_t at = 0; at < data.size();) {
    char c = data[at];
    if (c == 'M' || c == 'm') {
      coordinates = 0;
      ++at;
    } else if (isNumberStart(c)) {
      if (!coordinates || ++*coordinates > 2) return false;
      at = std::max(numberEnd(data, at), at + 1);
    } else if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
      ++at;
    } else {
      return false;
    }
  }
  return true;
}

// Whether the attribute is present and spells a length of zero ("0", "0px").
bool isZeroLength(const ElementAttributes& attributes, const std::string& name) {
  auto it = attributes.find(name);
  if (it == attributes.end()) return false;
  std::string_view value = it->second;
  if (value.ends_with("px")) value.remove_suffix(2);
  std::optional<double> number = parseDouble(value);
  return number && *number == 0;
}

}  // namespace

bool drawsNoShape(std::string_view tag, const ElementAttributes& attributes) {
  if (tag == "path") {
    auto it = attributes.find("d");
    return it != attributes.end() && onlyMoves(it->second);
  }
  if (tag == "rect") return isZeroLength(attributes, "width") || isZeroLength(attributes, "height");
  if (tag == "circle") return isZeroLength(attributes, "r");
  if (tag == "ellipse") return isZeroLength(attributes, "rx") || isZeroLength(attributes, "ry");
  return false;
}

bool definesPaintForOthers(std::string_view tag) {
  static constexpr std::string_view kDefinitions[] = {"defs", "symbol",         "pattern",        "marker", "clippath",
                                                      "mask", "lineargradient", "radialgradient", "filter"};
  return std::find(std::begin(kDefinitions), std::end(kDefinitions), tag) != std::end(kDefinitions);
}

}  // namespace quorbelui::web
