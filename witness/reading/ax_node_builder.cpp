#include "witness/reading/ax_node_builder.hpp"

#include <cmath>

#include "platform/foundation/unicode.hpp"
#include "witness/reading/ax_answers.hpp"
#include "witness/reading/ax_reader.hpp"

namespace quorbelui::witness {
namespace {

namespace ax = platform::accessibility;

enum Slot { role, position, size, value, enabled, selected, focused, children, description, title, identifier };
const ax::AxTexts kNames{"AXRole",     "AXPosition", "AXSize",        "AXValue", "AXEnabled",   "AXSelected",
                         "AXFocused",  "AXChildren", "AXDescription", "AXTitle", "AXIdentifier"};

// The rule a node must be spared from, by its AX role and its parent's.
std::optional<std::string_view> suppression(std::string_view axRole, std::string_view parentAXRole) {
  if (axRole == "AXMenuBarItem") return "sibling-overlap";
  if ((axRole == "AXButton" || axRole == "AXIncrementor") && parentAXRole == "AXDateTimeArea") return "tap-target";
  return std::nullopt;
}

void put(SemanticNode& node, std::string_view key, AttributeValue value) {
  node.attributes.insert_or_assign(std::string(key), std::move(value));
}

bool isOn(double number) { return std::isfinite(number) ? std::trunc(number) != 0 : !std::isnan(number); }

void writeAttributes(SemanticNode& node, const std::vector<ax::AxAnswer>& answers, std::string_view axRole,
                     std::string_view parentAXRole, bool isFocusedElement) {
  if (node.role == Role::Kind::toggle)
    if (std::optional<double> number = answers::number(answers[value])) put(node, "toggleOn", isOn(*number));
  if (axRole == "AXScrollArea") put(node, SemanticNode::scrollContainerKey, true);
  if (std::optional<std::string_view> rule = suppression(axRole, parentAXRole))
    put(node, attribute_keys::quorbelSuppress, std::string(*rule));
  if (answers::boolean(answers[enabled]) == false) put(node, AXReader::enabledKey, false);
  if (answers::boolean(answers[selected]) == true) put(node, AXReader::selectedKey, true);
  if (answers::boolean(answers[focused]) == true || isFocusedElement) put(node, AXReader::focusedKey, true);
}

std::optional<std::string> nodeText(const SemanticNode& node, const std::vector<ax::AxAnswer>& answers) {
  if (node.role == Role::Kind::toggle) {
    if (auto text = answers::nonEmptyText(answers[description])) return text;
    return answers::nonEmptyText(answers[title]);
  }
  if (auto text = answers::nonEmptyText(answers[value])) return text;
  if (auto text = answers::nonEmptyText(answers[description])) return text;
  return answers::nonEmptyText(answers[title]);
}

}  // namespace

SemanticNode buildNode(NodeRead& read, const ax::AxElement& element, int depth, std::string_view parentAXRole) {
  read.budget -= 1;
  std::vector<ax::AxAnswer> answers = answers::read(read.source, element, kNames);
  std::string axRole = answers::text(answers[role]).value_or("");

  SemanticNode node;
  if (std::optional<Rect> frame = answers::frame(answers[position], answers[size]))
    node.frame = Rect{frame->x - read.anchor.x, frame->y - read.anchor.y, frame->width, frame->height};
  node.role = AXReader::role(axRole);
  writeAttributes(node, answers, axRole, parentAXRole, read.focused && *read.focused == element);

  std::vector<ax::AxElement> kids = answers::childrenIn(element.pid, answers[children]);
  if (depth >= AXReader::depthLimit) {
    read.depthCut = read.depthCut || !kids.empty();
    kids.clear();
  }
  if (read.budget <= 0) {
    read.truncated = read.truncated || !kids.empty();
    kids.clear();
  }
  if (kids.size() > AXReader::childLimit)
    put(node, SemanticNode::childrenOmittedKey, static_cast<double>(kids.size() - AXReader::childLimit));
  std::size_t kept = std::min(kids.size(), AXReader::childLimit);
  for (std::size_t i = 0; i < kept; ++i) {
    if (read.budget <= 0) {
      read.truncated = true;
      break;
    }
    node.children.push_back(buildNode(read, kids[i], depth + 1, axRole));
  }

  node.text = nodeText(node, answers);
  if (read.identifiersAsIds)
    if (std::optional<std::string> id = answers::nonEmptyText(answers[identifier])) node.id = foundation::toNFC(*id);
  node.isVisible = !(node.frame.isEmpty() && (axRole == "AXMenuItem" || axRole == "AXMenu"));
  return node;
}

}  // namespace quorbelui::witness
