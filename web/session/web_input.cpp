#include "web/session/web_input.hpp"

#include <cmath>
#include <optional>

#include "web/devtools/web_browser_error.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/session/key_event.hpp"
#include "web/session/operation_steps.hpp"
#include "web/session/web_targets.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kNoGeometry = "target has no clickable geometry";
constexpr const char* kOutsideViewport = "target is outside the viewport after scrolling";
constexpr const char* kCovered = "target is covered by another element";
constexpr const char* kFrameCovered = "target frame is covered by another element";
constexpr const char* kNotEditable = "typing requires an editable field and at most 65536 bytes";

constexpr std::size_t kMaxTypedBytes = 65536;
constexpr std::size_t kQuadNumbers = 8;

struct Point {
  double x = 0;
  double y = 0;
};

// The centre of the first content quad, in the node's own document.
Point quadCentre(const CDPValue::Object& result) {
  const auto quads = result.find("quads");
  const CDPValue::Array* list = quads != result.end() ? quads->second.get<CDPValue::Array>() : nullptr;
  const CDPValue::Array* quad = list != nullptr && !list->empty() ? list->front().get<CDPValue::Array>() : nullptr;
  if (quad == nullptr || quad->size() != kQuadNumbers) throw WebBrowserError::invalidWebOperation(kNoGeometry);
  double coordinates[kQuadNumbers];
  for (std::size_t i = 0; i < kQuadNumbers; ++i) {
    const std::optional<double> number = cdpNumber(&(*quad)[i]);
    if (!number || !std::isfinite(*number)) throw WebBrowserError::invalidWebOperation(kNoGeometry);
    coordinates[i] = *number;
  }
  return {(coordinates[0] + coordinates[2] + coordinates[4] + coordinates[6]) * 0.25,
          (coordinates[1] + coordinates[3] + coordinates[5] + coordinates[7]) * 0.25};
}

// A point of the node's own document in the coordinates of the page.
Point pagePoint(const SemanticNode& node, Point inDocument) {
  const Rect& frame = node.frame;
  const double inputWidth = numberAttribute(node, "web.inputWidth").value_or(frame.width);
  const double inputHeight = numberAttribute(node, "web.inputHeight").value_or(frame.height);
  const double inputX = numberAttribute(node, "web.inputX").value_or(frame.x);
  const double inputY = numberAttribute(node, "web.inputY").value_or(frame.y);
  const double scaleX = inputWidth > 0 ? frame.width / inputWidth : 1;
  const double scaleY = inputHeight > 0 ? frame.height / inputHeight : 1;
  return {frame.x + scaleX * (inDocument.x - inputX), frame.y + scaleY * (inDocument.y - inputY)};
}

// The hit must be the target or an element inside it.
void judgeDocumentHit(const CDPValue::Object& hit, const SemanticNode& target) {
  const auto found = hit.find("backendNodeId");
  if (found == hit.end()) throw WebBrowserError::invalidWebOperation(kCovered);
  const std::int64_t* hitID = found->second.get<std::int64_t>();
  for (const SemanticNode* node : target.flattened()) {
    const std::int64_t identity = backendNodeID(*node);
    if (hitID != nullptr && identity == *hitID) return;
  }
  throw WebBrowserError::invalidWebOperation(kCovered);
}

bool subtreeHasID(const SemanticNode& tree, const std::string& id) {
  for (const SemanticNode* node : tree.flattened())
    if (node->id == id) return true;
  return false;
}

// The page's hit must contain the target (a frame's owner) or lie inside it.
void judgePageHit(const CDPValue::Object& hit, const SemanticNode& tree, const SemanticNode& target) {
  const auto backend = hit.find("backendNodeId");
  const auto frame = hit.find("frameId");
  const std::optional<double> hitID = backend != hit.end() ? cdpNumber(&backend->second) : std::nullopt;
  const std::string* frameID = frame != hit.end() ? frame->second.get<std::string>() : nullptr;
  if (!hitID || frameID == nullptr) throw WebBrowserError::invalidWebOperation(kFrameCovered);
  for (const SemanticNode* node : tree.flattened()) {
    const AttributeValue* nodeFrame = node->attribute("web.frame");
    if (numberAttribute(*node, "web.backendID") != hitID || nodeFrame == nullptr ||
        nodeFrame->stringValue() != *frameID)
      continue;
    if (subtreeHasID(*node, target.id) || subtreeHasID(target, node->id)) return;
    break;
  }
  throw WebBrowserError::invalidWebOperation(kFrameCovered);
}

}  // namespace

void focusNode(WebSession& session, const SemanticNode& node, std::stop_token stop) {
  const std::int64_t identity = backendNodeID(node);
  const std::string frameSession = session.frameSessionID(node);
  sendSessionCommand(session, "DOM.focus", {{"backendNodeId", identity}}, frameSession, stop);
}

void clickNode(WebSession& session, const SemanticNode& node, std::stop_token stop) {
  const std::int64_t identity = backendNodeID(node);
  sendSessionCommand(session, "DOM.scrollIntoViewIfNeeded", {{"backendNodeId", identity}}, session.frameSessionID(node),
                     stop);

  const SemanticNode tree = capturePage(session, stop);
  const SemanticNode& target = resolveTargetNode(tree, node.id.empty() ? node.structuralPath : node.id);
  const std::string targetSession = session.frameSessionID(target);
  const Point centre = quadCentre(
      sendSessionCommand(session, "DOM.getContentQuads", {{"backendNodeId", identity}}, targetSession, stop));
  const Point point = pagePoint(target, centre);
  const Rect& viewport = session.viewport();
  if (!(point.x >= 0 && point.x < viewport.width && point.y >= 0 && point.y < viewport.height))
    throw WebBrowserError::invalidWebOperation(kOutsideViewport);

  judgeDocumentHit(sendSessionCommand(session, "DOM.getNodeForLocation",
                                      hitTestParameters(session, target, centre.x, centre.y), targetSession, stop),
                   target);
  judgePageHit(sendSessionCommand(session, "DOM.getNodeForLocation", hitTestParameters(session, tree, point.x, point.y),
                                  session.pageSessionID(), stop),
               tree, target);

  for (const char* type : {"mousePressed", "mouseReleased"})
    sendSessionCommand(session, "Input.dispatchMouseEvent",
                       {{"type", type}, {"x", point.x}, {"y", point.y}, {"button", "left"}, {"clickCount", 1}},
                       session.pageSessionID(), stop);
}

void typeText(WebSession& session, const std::string& text, const SemanticNode& node, std::stop_token stop) {
  if (node.role.kind() != Role::Kind::textField || text.size() > kMaxTypedBytes)
    throw WebBrowserError::invalidWebOperation(kNotEditable);
  if (!text.empty()) session.addSecret(text);
  focusNode(session, node, stop);
  pressKey(session, "a", {"meta"}, stop);
  pressKey(session, "Backspace", {}, stop);
  sendSessionCommand(session, "Input.insertText", {{"text", text}}, session.pageSessionID(), stop);
}

void pressKey(WebSession& session, const std::string& key, const std::vector<std::string>& modifiers,
              std::stop_token stop) {
  CDPValue::Object down = keyDownParameters(key, modifiers);
  sendSessionCommand(session, "Input.dispatchKeyEvent", down, session.pageSessionID(), stop);
  sendSessionCommand(session, "Input.dispatchKeyEvent", keyUpParameters(std::move(down)), session.pageSessionID(),
                     stop);
}

}  // namespace quorbelui::web
