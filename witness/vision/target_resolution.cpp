// Where an input on recognised text goes: a node found by its text, id or
// structural path, or window-relative coordinates, mapped to the screen.

#include <charconv>
#include <cmath>

#include "platform/foundation/unicode.hpp"
#include "witness/vision/vision_inspector.hpp"

namespace quorbelui::witness {
namespace {

template <class Accept>
const SemanticNode* firstBelowRoot(const SemanticNode& tree, Accept accept) {
  for (const SemanticNode* node : tree.flattened())
    if (node->id != tree.id && accept(*node)) return node;
  return nullptr;
}

std::string_view trimmedOfSpacesAndTabs(std::string_view piece) {
  while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
  while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
  return piece;
}

std::optional<double> finiteNumber(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// "x,y": pieces between commas, empty ones dropped, spaces and tabs trimmed.
std::optional<std::pair<double, double>> coordinates(std::string_view path) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t comma = path.find(',', start);
    std::string_view piece = path.substr(start, comma == std::string_view::npos ? path.npos : comma - start);
    if (!piece.empty()) pieces.push_back(trimmedOfSpacesAndTabs(piece));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (pieces.size() != 2) return std::nullopt;
  std::optional<double> x = finiteNumber(pieces[0]), y = finiteNumber(pieces[1]);
  if (!x || !y) return std::nullopt;
  return std::pair{*x, *y};
}

NativeInput::Point centreOf(const SemanticNode& node, const WindowInfo& window) {
  return VisionInspector::screenPoint(node.frame.x + node.frame.width * 0.5, node.frame.y + node.frame.height * 0.5,
                                      window);
}

}  // namespace

NativeInput::Point VisionInspector::resolveWindowPoint(const std::optional<std::string>& path,
                                                       const std::optional<std::string>& targetText,
                                                       const SemanticNode& tree, const WindowInfo& window) {
  if (targetText && !targetText->empty()) {
    const std::string wanted = foundation::toLowerCase(*targetText);
    const SemanticNode* hit = firstBelowRoot(tree, [&](const SemanticNode& node) {
      return node.text && foundation::toLowerCase(*node.text).find(wanted) != std::string::npos;
    });
    if (hit == nullptr) throw Failure::targetNotFound(*targetText);
    return centreOf(*hit, window);
  }
  if (!path || path->empty()) throw Failure::invalidCoordinates("");
  const SemanticNode* named = firstBelowRoot(
      tree, [&](const SemanticNode& node) { return node.id == *path || node.structuralPath == *path; });
  if (named != nullptr) return centreOf(*named, window);
  std::optional<std::pair<double, double>> point = coordinates(*path);
  if (!point) throw Failure::invalidCoordinates(*path);
  return screenPoint(point->first, point->second, window);
}

NativeInput::Point VisionInspector::screenPoint(double windowX, double windowY, const WindowInfo& window) {
  if (!(windowX >= 0 && windowX < window.width && windowY >= 0 && windowY < window.height))
    throw Failure::pointOutsideWindow(windowX, windowY, window.width, window.height);
  return NativeInput::Point::make(windowX + window.x, windowY + window.y);
}

}  // namespace quorbelui::witness
