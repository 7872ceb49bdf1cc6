#include "web/rules/web_tree_judge.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/unicode.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/rules/web_lint.hpp"
#include "web/rules/web_paint_semantics.hpp"
#include "web/snapshot/css_geometry.hpp"

namespace quorbelui::web::WebTreeJudge {
namespace {

constexpr std::string_view kByteBudget = "invalid observed DOM tree: byte budget exceeded";
constexpr std::string_view kTopology = "invalid observed DOM tree: topology budget or children";
constexpr std::string_view kScenarioOrViewport = "invalid observed DOM tree: scenario or viewport";
constexpr std::string_view kNodeBudget = "invalid observed DOM tree: node budget or hidden frame descendants";
constexpr std::string_view kDomMetadata = "invalid observed DOM tree: missing measured DOM metadata or depth budget";
constexpr std::string_view kReversedAncestry = "invalid observed DOM tree: reversed DOM ancestry";
constexpr std::string_view kDocumentBoundary = "invalid observed DOM tree: unmeasured document boundary";
constexpr std::string_view kInteraction = "invalid observed DOM tree: interaction observation absent";
constexpr std::string_view kCssMetadata = "invalid observed DOM tree: missing measured CSS metadata";
constexpr std::string_view kNonfinite = "invalid observed DOM tree: nonfinite attribute";
constexpr std::string_view kTextOrLayer = "invalid observed DOM tree: text or layer budget";
constexpr std::string_view kDuplicate = "invalid observed DOM tree: duplicate identity";
constexpr std::string_view kPositioning = "invalid observed DOM tree: positioning interval";
constexpr std::string_view kFragmentCount = "invalid observed DOM tree: fragment count";
constexpr std::string_view kFragmentBudget = "invalid observed DOM tree: fragment budget";
constexpr std::string_view kMissingFragment = "invalid observed DOM tree: missing measured fragment";
constexpr std::string_view kPartialRectangle = "invalid observed DOM tree: partial rectangle";
constexpr std::string_view kNotAnObjectOrArray = "the observed DOM tree is neither a JSON object nor an array";

constexpr std::size_t kMaximumNodes = 10'000;
constexpr std::size_t kMaximumDepth = 100;
constexpr std::size_t kMaximumAttributes = 512;
constexpr double kMaximumDomDepth = 256;
constexpr std::size_t kMaximumTagBytes = 100;
constexpr std::size_t kMaximumFrameBytes = 200;
constexpr double kMaximumFragmentCount = 10'000;
constexpr std::int64_t kMaximumFragments = 100'000;
constexpr std::size_t kMaximumTextBytes = 8'388'608;
constexpr std::size_t kMaximumScenarioBytes = 4'096;
constexpr std::string_view kRootID = "web/root";
constexpr std::string_view kRootPath = "root";

constexpr std::array<std::string_view, 5> kPositions = {"static", "relative", "absolute", "fixed", "sticky"};
constexpr std::array<std::string_view, 5> kOverflows = {"visible", "hidden", "clip", "scroll", "auto"};
constexpr std::array<std::string_view, 4> kInteractionKeys = {keys::interactionMeasured, keys::isClickable,
                                                              keys::isFocusable, keys::hasInteractiveAncestor};
constexpr std::array<std::string_view, 6> kRectanglePrefixes = {
    keys::documentBounds, keys::documentViewport,   keys::scrollBounds,
    keys::scrollViewport, keys::hiddenScrollBounds, keys::paintClip};
constexpr std::array<std::string_view, 2> kFragmentFamilies = {keys::inlineFragment, keys::textFragment};

[[noreturn]] void refuse(std::string_view text) { throw WebBrowserError::invalidWebOperation(std::string(text)); }

template <std::size_t N>
bool isOneOf(const std::string* value, const std::array<std::string_view, N>& allowed) {
  if (value == nullptr) return false;
  for (std::string_view each : allowed)
    if (*value == each) return true;
  return false;
}

bool isWhole(std::optional<double> number, double lowest, double highest) {
  return number && std::isfinite(*number) && std::trunc(*number) == *number && *number >= lowest && *number <= highest;
}

bool hasByteLength(const std::string* text, std::size_t lowest, std::size_t highest) {
  return text != nullptr && text->size() >= lowest && text->size() <= highest;
}

bool isFrameTag(const std::string* tag) { return tag != nullptr && (*tag == "iframe" || *tag == "frame"); }

void preScan(foundation::JsonValue top) {
  std::vector<std::pair<simdjson::dom::element, std::size_t>> stack{{top.element(), 0}};
  std::size_t popped = 0;
  while (!stack.empty()) {
    auto [value, depth] = stack.back();
    stack.pop_back();
    simdjson::dom::object object;
    if (popped++ >= kMaximumNodes || depth > kMaximumDepth || value.get_object().get(object) != simdjson::SUCCESS)
      refuse(kTopology);
    simdjson::dom::element children;
    if (object["children"].get(children) != simdjson::SUCCESS) continue;
    simdjson::dom::array list;
    if (children.get_array().get(list) != simdjson::SUCCESS) refuse(kTopology);
    for (simdjson::dom::element child : list) stack.emplace_back(child, depth + 1);
  }
}

bool isBoolean(const SemanticNode& node, std::string_view key) {
  const AttributeValue* value = node.attribute(key);
  return value && value->boolValue().has_value();
}

// The viewport root of a capture: its input scroll offsets, and after a
// settled capture the three motion flags as well.
bool isSyntheticRoot(const SemanticNode& node, std::size_t depth) {
  if (depth != 0 || node.id != kRootID || node.role.kind() != Role::Kind::container || node.text ||
      node.isVisible == false || node.zIndex || node.textMetrics)
    return false;
  if (!numberAttribute(node, keys::inputScrollX) || !numberAttribute(node, keys::inputScrollY)) return false;
  if (node.attributes.size() == 2) return true;
  return node.attributes.size() == 5 && isBoolean(node, keys::motionReducedMotionRequested) &&
         isBoolean(node, keys::motionPrefersReducedMotionMatch) && isBoolean(node, keys::motionHasActiveAnimation);
}

void checkDomMetadata(const SemanticNode& node) {
  if (!isWhole(numberAttribute(node, keys::domDepth), 0, kMaximumDomDepth) ||
      !hasByteLength(stringAttribute(node, keys::tag), 1, kMaximumTagBytes) ||
      !hasByteLength(stringAttribute(node, keys::frame), 1, kMaximumFrameBytes))
    refuse(kDomMetadata);
}

void checkAncestry(const SemanticNode& node, const SemanticNode& parent, const std::set<std::string>& frames) {
  const std::string* parentFrame = stringAttribute(parent, keys::frame);
  if (parentFrame == nullptr) return;
  const std::string& frame = *stringAttribute(node, keys::frame);
  if (*parentFrame == frame) {
    std::optional<double> parentDepth = numberAttribute(parent, keys::domDepth);
    if (!parentDepth || !(*parentDepth < *numberAttribute(node, keys::domDepth))) refuse(kReversedAncestry);
    return;
  }
  std::optional<Rect> bounds = rectAttribute(keys::documentBounds, node.attributes);
  std::optional<Rect> viewport = rectAttribute(keys::documentViewport, node.attributes);
  bool measured = isFrameTag(stringAttribute(parent, keys::tag)) && !frames.count(frame) && bounds && viewport &&
                  (node.isVisible == false || (viewport->width > 0 && viewport->height > 0));
  if (!measured) refuse(kDocumentBoundary);
}

bool isHiddenFramePlaceholder(const SemanticNode& node) {
  return node.isVisible == false && node.role.kind() == Role::Kind::container && !node.text && node.frame.width == 0 &&
         node.frame.height == 0 && isFrameTag(stringAttribute(node, keys::tag)) &&
         isWhole(numberAttribute(node, keys::backendID), 1, INFINITY) && !node.attribute(keys::position) &&
         !node.attribute(keys::overflowX) && !node.attribute(keys::overflowY);
}

void checkCssMetadata(const SemanticNode& node) {
  if (!isOneOf(stringAttribute(node, keys::position), kPositions) ||
      !isOneOf(stringAttribute(node, keys::overflowX), kOverflows) ||
      !isOneOf(stringAttribute(node, keys::overflowY), kOverflows))
    refuse(kCssMetadata);
}

void checkValues(const SemanticNode& node, std::size_t& textTotal) {
  for (const auto& [key, value] : node.attributes)
    if (std::optional<double> number = value.numberValue(); number && !std::isfinite(*number)) refuse(kNonfinite);
  for (const auto& [key, value] : node.attributes)
    if (const std::string* text = value.stringIf()) textTotal += text->size();
  textTotal += node.id.size();
  if (node.text) textTotal += node.text->size();
  if (textTotal > kMaximumTextBytes || (node.zIndex && !std::isfinite(*node.zIndex))) refuse(kTextOrLayer);
}

// Checks one rectangle attribute: all four keys or none, then a valid rectangle.
void checkRectangle(const SemanticNode& node, std::string_view prefix) {
  std::array<std::string, 4> names = rectAttributeKeys(prefix);
  std::size_t present = 0;
  std::size_t numbers = 0;
  for (const std::string& name : names) {
    if (const AttributeValue* value = node.attribute(name)) {
      ++present;
      if (value->kind() == AttributeValue::Kind::number) ++numbers;
    }
  }
  if (present == 0) return;
  if (numbers != names.size()) refuse(kPartialRectangle);
  Rect rect = *rectAttribute(prefix, node.attributes);
  validatedScrollRect(rect.x, rect.y, rect.width, rect.height);
}

// The fragment counts of both families, checked; adds them to the total.
std::array<std::int64_t, 2> checkFragments(const SemanticNode& node, std::int64_t& fragmentTotal) {
  std::array<std::int64_t, 2> counts{0, 0};
  for (std::size_t family = 0; family < kFragmentFamilies.size(); ++family) {
    std::string prefix(kFragmentFamilies[family]);
    const AttributeValue* countValue = node.attribute(prefix + std::string(keys::countSuffix));
    if (countValue == nullptr) continue;
    std::optional<double> count = countValue->numberValue();
    if (!isWhole(count, 0, kMaximumFragmentCount)) refuse(kFragmentCount);
    counts[family] = static_cast<std::int64_t>(*count);
    if (fragmentTotal + counts[family] > kMaximumFragments) refuse(kFragmentBudget);
    fragmentTotal += counts[family];
    for (std::int64_t k = 0; k < counts[family]; ++k)
      if (!rectAttribute(prefix + std::to_string(k), node.attributes)) refuse(kMissingFragment);
  }
  return counts;
}

void checkFrame(const Rect& frame) { validatedScrollRect(frame.x, frame.y, frame.width, frame.height); }

void assignStructuralPaths(SemanticNode& root) {
  root.structuralPath = std::string(kRootPath);
  std::vector<SemanticNode*> stack{&root};
  while (!stack.empty()) {
    SemanticNode* node = stack.back();
    stack.pop_back();
    for (std::size_t i = 0; i < node->children.size(); ++i) {
      SemanticNode& child = node->children[i];
      child.structuralPath =
          node->structuralPath + "/" + std::string(child.role.identifier()) + "[" + std::to_string(i) + "]";
      stack.push_back(&child);
    }
  }
}

struct Entry {
  const SemanticNode* node;
  std::size_t depth;
  const SemanticNode* parent;
  std::set<std::string> frames;
  bool insideHiddenFrame;
};

void checkTree(const SemanticNode& root) {
  std::vector<Entry> stack;
  stack.push_back({&root, 0, nullptr, {}, false});
  std::unordered_set<std::string> seenIDs;
  std::size_t checked = 0;
  std::int64_t fragmentTotal = 0;
  std::size_t textTotal = 0;
  while (!stack.empty()) {
    if (checked++ >= kMaximumNodes) refuse(kNodeBudget);
    Entry entry = std::move(stack.back());
    stack.pop_back();
    const SemanticNode& node = *entry.node;
    if (entry.depth > kMaximumDepth || node.attributes.size() > kMaximumAttributes) refuse(kNodeBudget);
    if (entry.insideHiddenFrame && node.isVisible != false) refuse(kNodeBudget);
    bool hiddenFrame = false;
    if (!isSyntheticRoot(node, entry.depth)) {
      checkDomMetadata(node);
      if (entry.parent) checkAncestry(node, *entry.parent, entry.frames);
      entry.frames.insert(*stringAttribute(node, keys::frame));
      for (std::string_view key : kInteractionKeys)
        if (!boolAttribute(node, key)) refuse(kInteraction);
      hiddenFrame = isHiddenFramePlaceholder(node);
      if (!hiddenFrame) checkCssMetadata(node);
    }
    checkValues(node, textTotal);
    if (!node.id.empty() && !seenIDs.insert(node.id).second) refuse(kDuplicate);
    checkFrame(node.frame);
    if ((node.attribute(keys::positioningRootDepth) || node.attribute(keys::containingBlockDepth)) &&
        !WebPaintSemantics::positioning(node))
      refuse(kPositioning);
    std::array<std::int64_t, 2> counts = checkFragments(node, fragmentTotal);
    for (std::string_view prefix : kRectanglePrefixes) checkRectangle(node, prefix);
    for (std::size_t family = 0; family < kFragmentFamilies.size(); ++family)
      for (std::int64_t k = 0; k < counts[family]; ++k)
        checkRectangle(node, std::string(kFragmentFamilies[family]) + std::to_string(k));
    for (const SemanticNode& child : node.children)
      stack.push_back({&child, entry.depth + 1, &node, entry.frames, entry.insideHiddenFrame || hiddenFrame});
  }
}

}  // namespace

Quorbel judge(std::string_view data, const std::string& scenario) {
  if (data.size() > maximumBytes) refuse(kByteBudget);
  foundation::JsonDocument document = foundation::parseJson(data);
  if (!document.root().element().is_object() && !document.root().element().is_array())
    throw foundation::JsonError::dataCorrupted(std::string(kNotAnObjectOrArray));
  preScan(document.root());
  return judge(semanticNodeFromJson(document.root()), scenario);
}

Quorbel judge(SemanticNode tree, const std::string& scenario) {
  const Rect& frame = tree.frame;
  if (isBlank(scenario) || scenario.size() > kMaximumScenarioBytes || frame.x != 0 || frame.y != 0 ||
      !(frame.width > 0) || !(frame.height > 0))
    refuse(kScenarioOrViewport);
  checkTree(tree);
  assignStructuralPaths(tree);
  Rect viewport = tree.frame;
  return WebLint::run(std::move(tree), scenario, viewport, WebLint::kStandardWorkBudget);
}

}  // namespace quorbelui::web::WebTreeJudge
