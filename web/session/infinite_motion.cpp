#include "web/session/infinite_motion.hpp"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "web/session/operation_steps.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/snapshot/web_attribute_keys.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kObjectGroup = "quorbelui-infinite-motion";
// The animated elements (a pseudo-element's animation names its host).
constexpr const char* kAnimatedElementsHead =
    "typeof document.getAnimations !== 'function' ? [] : Array.from(new Set(document.getAnimations()"
    ".filter(a => a.playState === 'running' && a.effect && a.effect.target instanceof Element && "
    "a.effect.getComputedTiming().iterations === Infinity";
constexpr const char* kAnimatedElementsTail = ").map(a => a.effect.target)))";
// An animation that changes a property other than a colour, a background's
// image or position, or a shadow.
constexpr const char* kMovingAnimation =
    " && typeof a.effect.getKeyframes === 'function' && a.effect.getKeyframes().some(k => Object.keys(k).some("
    "p => !/^(offset|computedOffset|easing|composite|backgroundImage|backgroundPosition|boxShadow|textShadow)$"
    "|[cC]olor$/.test(p)))";

const std::string* objectID(const CDPValue* value) {
  const CDPValue* id = value ? value->member("objectId") : nullptr;
  return id ? id->get<std::string>() : nullptr;
}

std::string animatedElements(EndlessAnimations which) {
  return std::string(kAnimatedElementsHead) + (which == EndlessAnimations::moving ? kMovingAnimation : "") +
         kAnimatedElementsTail;
}

std::vector<std::string> elementObjects(WebSession& session, std::stop_token stop, EndlessAnimations which) {
  const std::string& page = session.pageSessionID();
  const CDPValue::Object answer =
      sendSessionCommand(session, "Runtime.evaluate",
                         {{"expression", animatedElements(which)}, {"objectGroup", kObjectGroup}}, page, stop);
  const auto result = answer.find("result");
  const std::string* array = result == answer.end() ? nullptr : objectID(&result->second);
  if (!array) return {};
  const CDPValue::Object properties = sendSessionCommand(
      session, "Runtime.getProperties", {{"objectId", *array}, {"ownProperties", true}}, page, stop);
  std::vector<std::string> objects;
  const auto list = properties.find("result");
  const CDPValue::Array* entries = list == properties.end() ? nullptr : list->second.get<CDPValue::Array>();
  if (!entries) return {};
  for (const CDPValue& entry : *entries)
    if (const std::string* element = objectID(entry.member("value"))) objects.push_back(*element);
  return objects;
}

// Walks the tree in pre-order and hands each node whose "web.backendID" is in
// the set to `reached`, which says whether the walk goes on into it.
template <typename Reached>
void forEachAnimatedNode(SemanticNode& tree, const std::set<std::int64_t>& animated, Reached&& reached) {
  std::vector<SemanticNode*> pending{&tree};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    const AttributeValue* backendID = node->attribute(keys::backendID);
    std::optional<double> number = backendID ? backendID->numberValue() : std::nullopt;
    if (number && animated.count(static_cast<std::int64_t>(*number)) && !reached(*node)) continue;
    for (SemanticNode& child : node->children) pending.push_back(&child);
  }
}

using ParentedOrder = std::vector<std::pair<SemanticNode*, std::size_t>>;

// Marks every ancestor of the node at `at`; stops at one marked already, whose
// own ancestors are.
void markAncestors(std::size_t at, const ParentedOrder& order, std::vector<bool>& marked) {
  while (at != 0) {
    at = order[at].second;
    if (marked[at]) return;
    marked[at] = true;
  }
}

}  // namespace

std::set<std::int64_t> infinitelyAnimatedNodes(WebSession& session, std::stop_token stop, EndlessAnimations which) {
  std::set<std::int64_t> animated;
  const std::string& page = session.pageSessionID();
  try {
    for (const std::string& element : elementObjects(session, stop, which)) {
      const CDPValue::Object described = sendSessionCommand(session, "DOM.describeNode", {{"objectId", element}}, page, stop);
      const auto node = described.find("node");
      std::optional<double> backendID =
          node == described.end() ? std::nullopt : cdpNumber(node->second.member("backendNodeId"));
      if (backendID && std::trunc(*backendID) == *backendID) animated.insert(static_cast<std::int64_t>(*backendID));
    }
  } catch (const std::exception&) {
    animated.clear();
  }
  try {
    sendSessionCommand(session, "Runtime.releaseObjectGroup", {{"objectGroup", kObjectGroup}}, page, stop);
  } catch (const std::exception&) {
  }
  return animated;
}

SemanticNode withoutInfiniteMotion(SemanticNode tree, const std::set<std::int64_t>& animated) {
  // Pre-order with each node's parent, so that the ancestors of a reduced
  // node are found without recursion on deep pages.
  ParentedOrder order{{&tree, 0}};
  std::vector<bool> holdsMotion(1, false);
  for (std::size_t at = 0; at < order.size(); ++at) {
    SemanticNode& node = *order[at].first;
    const AttributeValue* backendID = node.attribute(keys::backendID);
    std::optional<double> number = backendID ? backendID->numberValue() : std::nullopt;
    if (number && animated.count(static_cast<std::int64_t>(*number))) {
      SemanticNode identity;
      identity.id = node.id;
      identity.attributes.emplace(std::string(keys::backendID), *backendID);
      node = std::move(identity);
      markAncestors(at, order, holdsMotion);
      continue;
    }
    for (SemanticNode& child : node.children) {
      order.emplace_back(&child, at);
      holdsMotion.push_back(false);
    }
  }
  // A scroll area reaches as far as its content, so the motion inside moves it too.
  for (std::size_t at = 0; at < order.size(); ++at) {
    if (!holdsMotion[at]) continue;
    for (std::string_view prefix : {keys::scrollBounds, keys::hiddenScrollBounds})
      for (const std::string& key : rectAttributeKeys(prefix)) order[at].first->attributes.erase(key);
  }
  return tree;
}

SemanticNode withEndlessMotion(SemanticNode tree, const std::set<std::int64_t>& moving) {
  forEachAnimatedNode(tree, moving, [](SemanticNode& node) {
    node.attributes.insert_or_assign(std::string(keys::endlessMotion), AttributeValue(true));
    return true;
  });
  return tree;
}

}  // namespace quorbelui::web
