// The text pieces of the wireframe: numbers, escaping, shortening, colours,
// names and the tooltip and structure lines.

#include <charconv>
#include <cmath>
#include <vector>

#include "kernel/lint/message_template.hpp"
#include "kernel/tree/attribute_keys.hpp"
#include "kernel/wireframe/tree_visualizer.hpp"
#include "platform/foundation/unicode.hpp"
#include "platform/foundation/xml_text.hpp"

namespace quorbelui {
namespace {

constexpr std::size_t kMaximumCharacters = 60;

// The lines of a box's tooltip.
constexpr std::string_view kTitleHeadLine = "{role} {path}";
constexpr std::string_view kTitleIdLine = "id: {id}";
constexpr std::string_view kTitleTextLine = "text: {text}";
constexpr std::string_view kTitleFrameLine = "frame: x {x} y {y} w {width} h {height}";
constexpr std::string_view kTitleColourLine = "{key}: {colour}";
constexpr std::string_view kTitleContrastLine = "color.contrast: {ratio}";
constexpr std::string_view kTitleHiddenLine = "hidden";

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
  return foundation::xmlEscaped(text, foundation::XmlInvalidCharacters::drop);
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
  lines.push_back(fillTemplate(kTitleHeadLine, {{"role", node.role.identifier()}, {"path", path.description()}}));
  if (!node.id.empty()) lines.push_back(fillTemplate(kTitleIdLine, {{"id", node.id}}));
  if (node.text && !node.text->empty())
    lines.push_back(fillTemplate(kTitleTextLine, {{"text", shortened(*node.text)}}));
  const Rect& f = node.frame;
  lines.push_back(fillTemplate(
      kTitleFrameLine,
      {{"x", svgNumber(f.x)}, {"y", svgNumber(f.y)}, {"width", svgNumber(f.width)}, {"height", svgNumber(f.height)}}));
  for (std::string_view key : {attribute_keys::colorBackground, attribute_keys::colorForeground})
    if (const AttributeValue* colour = stringAttribute(node, key))
      lines.push_back(fillTemplate(kTitleColourLine, {{"key", key}, {"colour", *colour->stringIf()}}));
  if (const AttributeValue* contrast = node.attribute(attribute_keys::colorContrast);
      contrast && contrast->numberValue())
    lines.push_back(fillTemplate(kTitleContrastLine, {{"ratio", svgNumber(*contrast->numberValue())}}));
  if (node.isVisible == false) lines.emplace_back(kTitleHiddenLine);
  if (mark) lines.push_back(std::string(rawValue(*mark)));

  std::string title;
  for (std::size_t i = 0; i < lines.size(); ++i) title += (i ? "\n" : "") + lines[i];
  return title;
}

}  // namespace quorbelui
