#include "web/session/web_targets.hpp"

#include <cmath>

#include "platform/foundation/parsed_url.hpp"
#include "platform/foundation/unicode.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kBadURL = "URL must use http, https, or file without embedded credentials";
constexpr const char* kBadViewport = "viewport must be 100...8192 CSS pixels";
constexpr const char* kBadExpectedText = "expected text must be nonempty and at most 4096 bytes";
constexpr const char* kBadTarget = "target is missing, hidden, or disabled; render again";
constexpr const char* kNoIdentity = "target has no browser identity";

constexpr int kMinViewport = 100;
constexpr int kMaxViewport = 8192;
constexpr std::size_t kMaxExpectedTextBytes = 4096;
constexpr std::size_t kQuotedGraphemes = 80;

constexpr const char* kPreheldRule = "web-expectation-preheld";
constexpr const char* kPreheldOpening = "The expected text ";
constexpr const char* kPreheldClosing =
    " was already visible before the input, so observing it afterwards does not prove the input caused it.";
constexpr const char* kPreheldSuggestion = "Assert text that is absent before the action.";
constexpr const char* kUnassertedRule = "web-outcome-unasserted";
constexpr const char* kUnassertedMessage =
    "Outcome not verified: input was delivered and the page observed over a 200 ms settle window (3 identical "
    "captures), but no expected task outcome was asserted; a later change would not be seen.";
constexpr const char* kUnassertedSuggestion = "Provide expectText to verify the application's resulting state.";

bool hasNonBlank(std::string_view text) {
  for (char32_t point : foundation::codePoints(text))
    if (!foundation::isWhitespace(point)) return true;
  return false;
}

bool isDisabled(const SemanticNode& node) {
  const AttributeValue* enabled = node.attribute("web.enabled");
  return enabled != nullptr && enabled->boolValue() == false;
}

bool contains(const std::optional<std::string>& text, std::string_view expected) {
  return text && text->find(expected) != std::string::npos;
}

}  // namespace

void validateNavigationURL(std::string_view url) {
  foundation::ParsedUrl parsed(url);
  if (!parsed.isValid()) throw WebBrowserError::invalidWebOperation(kBadURL);
  const std::string lowered = foundation::toLowerCase(foundation::ParsedUrl::component(parsed.uri().scheme));
  const bool knownScheme = lowered == "http" || lowered == "https" || lowered == "file";
  if (!knownScheme || parsed.uri().userInfo.first != nullptr) throw WebBrowserError::invalidWebOperation(kBadURL);
}

void validateViewport(int width, int height) {
  const auto inRange = [](int pixels) { return pixels >= kMinViewport && pixels <= kMaxViewport; };
  if (!inRange(width) || !inRange(height)) throw WebBrowserError::invalidWebOperation(kBadViewport);
}

void validateExpectedText(const std::optional<std::string>& expected) {
  if (!expected) return;
  if (!hasNonBlank(*expected) || expected->size() > kMaxExpectedTextBytes)
    throw WebBrowserError::invalidWebOperation(kBadExpectedText);
}

std::map<std::string_view, const SemanticNode*> nodesNamed(const SemanticNode& tree,
                                                           const std::set<std::string>& paths) {
  std::map<std::string_view, const SemanticNode*> nodes;
  for (const SemanticNode* node : tree.flattened())
    if (paths.contains(node->structuralPath)) nodes.emplace(node->structuralPath, node);
  return nodes;
}

const SemanticNode& resolveTargetNode(const SemanticNode& tree, std::string_view nodeID) {
  if (nodeID.empty()) throw WebBrowserError::invalidWebOperation(kBadTarget);
  for (const SemanticNode* node : tree.flattened()) {
    if (node->id != nodeID && node->structuralPath != nodeID) continue;
    if (node->id == tree.id || node->isVisible == false || isDisabled(*node))
      throw WebBrowserError::invalidWebOperation(kBadTarget);
    return *node;
  }
  throw WebBrowserError::invalidWebOperation(kBadTarget);
}

std::int64_t backendNodeID(const SemanticNode& node) {
  const AttributeValue* value = node.attribute("web.backendID");
  const std::optional<double> number = value != nullptr ? value->numberValue() : std::nullopt;
  // 2^63 is the first double past the signed 64-bit range.
  if (!number || !std::isfinite(*number) || *number <= 0 || *number >= 9223372036854775808.0 ||
      std::trunc(*number) != *number)
    throw WebBrowserError::invalidWebOperation(kNoIdentity);
  return static_cast<std::int64_t>(*number);
}

bool treeContainsVisibleText(std::string_view expected, const SemanticNode& tree) {
  for (const SemanticNode* node : tree.flattened()) {
    if (node->isVisible == false) continue;
    if (contains(node->text, expected)) return true;
    const AttributeValue* label = node->attribute("accessibilityLabel");
    if (label != nullptr && contains(label->stringValue(), expected)) return true;
  }
  return false;
}

std::vector<Finding> outcomeFindings(const std::optional<std::string>& expected, bool preHeld,
                                     const std::string& nodeID) {
  if (expected && !preHeld) return {};
  if (expected) {
    const std::string message = std::string(kPreheldOpening) + "\"" +
                                foundation::graphemePrefix(*expected, kQuotedGraphemes) + "\"" + kPreheldClosing;
    return {Finding{kPreheldRule, Finding::Severity::warning, nodeID, message, kPreheldSuggestion}};
  }
  return {Finding{kUnassertedRule, Finding::Severity::error, nodeID, kUnassertedMessage, kUnassertedSuggestion}};
}

std::set<std::string> snapshotFrameIDs(const CDPValue::Object& snapshot) {
  const auto strings = snapshot.find("strings");
  const auto documents = snapshot.find("documents");
  if (strings == snapshot.end() || documents == snapshot.end()) return {};
  const CDPValue::Array* table = strings->second.get<CDPValue::Array>();
  const CDPValue::Array* list = documents->second.get<CDPValue::Array>();
  if (table == nullptr || list == nullptr) return {};
  std::set<std::string> frames;
  for (const CDPValue& document : *list) {
    const CDPValue* frame = document.member("frameId");
    const std::int64_t* index = frame != nullptr ? frame->get<std::int64_t>() : nullptr;
    if (index == nullptr || *index < 0 || static_cast<std::size_t>(*index) >= table->size()) continue;
    if (const std::string* name = (*table)[static_cast<std::size_t>(*index)].get<std::string>()) frames.insert(*name);
  }
  return frames;
}

}  // namespace quorbelui::web
