// The text pieces of the wireframe: numbers, escaping, shortening, colours,
// names and the tooltip and structure lines.

#include <charconv>
#include <cmath>
#include <vector>

#include "kernel/tree/attribute_keys.hpp"
#include "kernel/wireframe/tree_visualizer.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui {
namespace {

constexpr std::size_t kMaximumCharacters = 60;

const AttributeValue* stringAttribute(const SemanticNode& node, std::string_view key) {
  const AttributeValue* value = node.attribute(key);
  return value && value->stringIf() ? value : nullptr;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::string TreeVisualizer::svgNumber(double value) {
  if (!std::isfinite(value)) return "0";
  double scaled = std::round(value * 100);
  double v = std::isfinite(scaled) ? scaled / 100 : value;
  char buffer[400];
  if (v == std::trunc(v)) {
    if (v >= -0x1p63 && v < 0x1p63) return std::to_string(static_cast<std::int64_t>(v));
    auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 0).ptr;
    return std::string(buffer, end);
  }
  auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed).ptr;
  return std::string(buffer, end);
}

std::string TreeVisualizer::escapeXML(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : foundation::codePoints(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0xFFFE || c == 0xFFFF) break;
        foundation::appendUtf8(out, c);
    }
  }
  return out;
}

std::string TreeVisualizer::shortened(std::string_view text) {
  if (foundation::graphemeCount(text) <= kMaximumCharacters) return std::string(text);
  return foundation::graphemePrefix(text, kMaximumCharacters - 1) + "\u2026";
}

std::optional<std::string> TreeVisualizer::hexColor(const SemanticNode& node, std::string_view key) {
  const AttributeValue* value = stringAttribute(node, key);
  if (!value) return std::nullopt;
  const std::string& text = *value->stringIf();
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text.front() != '#') return std::nullopt;
  for (std::size_t i = 1; i < text.size(); ++i)
    if (!isHexDigit(text[i])) return std::nullopt;
  return text;
}

std::optional<std::string> TreeVisualizer::displayName(const SemanticNode& node) {
  if (node.text && !node.text->empty()) return shortened(*node.text);
  if (!node.id.empty()) return shortened(node.id);
  if (node.role.kind() == Role::Kind::container || node.role.kind() == Role::Kind::spacer) return std::nullopt;
  return std::string(node.role.identifier());
}

std::string TreeVisualizer::structureLine(const SemanticNode& node) {
  std::string line = node.role.kind() == Role::Kind::menu ? "\u25B8 " : "\u2022 ";
  line += displayName(node).value_or(std::string(node.role.identifier()));
  if (const AttributeValue* key = stringAttribute(node, attribute_keys::menuKeyEquivalent))
    line += "  " + *key->stringIf();
  if (const AttributeValue* state = stringAttribute(node, attribute_keys::menuState))
    line += *state->stringIf() == "on" ? "  \u2713" : "  \u2013";
  const AttributeValue* enabled = node.attribute(attribute_keys::menuEnabled);
  if (enabled && enabled->boolValue() == false) line += "  (disabled)";
  return shortened(line);
}

std::string TreeVisualizer::nodeTitle(const SemanticNode& node, const NodePath& path, std::optional<Mark> mark) {
  std::vector<std::string> lines;
  lines.push_back(std::string(node.role.identifier()) + " " + path.description());
  if (!node.id.empty()) lines.push_back("id: " + node.id);
  if (node.text && !node.text->empty()) lines.push_back("text: " + shortened(*node.text));
  const Rect& f = node.frame;
  lines.push_back("frame: x " + svgNumber(f.x) + " y " + svgNumber(f.y) + " w " + svgNumber(f.width) + " h " +
                  svgNumber(f.height));
  for (std::string_view key : {attribute_keys::colorBackground, attribute_keys::colorForeground})
    if (const AttributeValue* colour = stringAttribute(node, key))
      lines.push_back(std::string(key) + ": " + *colour->stringIf());
  const AttributeValue* contrast = node.attribute(attribute_keys::colorContrast);
  if (contrast && contrast->numberValue())
    lines.push_back("color.contrast: " + svgNumber(*contrast->numberValue()));
  if (node.isVisible == false) lines.push_back("hidden");
  if (mark) lines.push_back(std::string(rawValue(*mark)));

  std::string title;
  for (std::size_t i = 0; i < lines.size(); ++i) title += (i ? "\n" : "") + lines[i];
  return title;
}

}  // namespace quorbelui
