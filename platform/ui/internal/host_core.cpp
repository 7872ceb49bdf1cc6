#include "platform/ui/internal/host_core.hpp"

#include <algorithm>
#include <unordered_set>

#include "platform/ui/internal/accessibility_changes.hpp"
#include "platform/ui/internal/builtin_layouts.hpp"
#include "platform/ui/internal/dynamic_element.hpp"
#include "platform/ui/internal/leaf_elements.hpp"
#include "platform/ui/ui_error.hpp"

namespace quorbelui::platform::ui {
namespace {

// Rounds of evaluation, layout and preference delivery within one update;
// handlers that keep changing state stop here rather than loop forever.
constexpr int kMaximumUpdateRounds = 8;

class EmptyElement : public Element {
 public:
  using Element::Element;

 protected:
  Size measure(const ProposedSize&) override { return {0, 0}; }

 public:
  bool yieldsNothing() const override { return children.empty(); }
};

void collectPreference(const Element& element, const AnyPreferenceKey& key, std::any& value) {
  if (element.yieldsNothing()) return;
  for (const auto& contribution : element.preferences) {
    if (contribution.key->id == key.id) key.reduce(value, contribution.value);
  }
  for (const auto& child : element.children) collectPreference(*child, key, value);
}

bool anyRunning(const Element& element, double now) {
  if (element.opacity.isRunning(now) || element.offset.isRunning(now)) return true;
  if (const auto* shape = dynamic_cast<const ShapeElement*>(&element); shape != nullptr && shape->fill.isRunning(now))
    return true;
  return std::any_of(element.children.begin(), element.children.end(),
                     [now](const auto& child) { return anyRunning(*child, now); });
}

}  // namespace

void AnimationMemory::capture(const Element& element) {
  opacity[element.identity] = element.opacity;
  offset[element.identity] = element.offset;
  if (const auto* shape = dynamic_cast<const ShapeElement*>(&element)) fill[element.identity] = shape->fill;
  for (const auto& child : element.children) capture(*child);
}

namespace {

// One more level of views resolving inside one another, for the scope of one resolution.
class NestingLevel {
 public:
  explicit NestingLevel(HostCore& host) : host_(host) {
    if (host_.resolveNesting >= maximumNesting) throw UiError::nestedTooDeeply(maximumNesting);
    ++host_.resolveNesting;
  }
  ~NestingLevel() { --host_.resolveNesting; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

 private:
  HostCore& host_;
};

}  // namespace

std::unique_ptr<Element> resolveSingle(const View& view, const ResolveContext& context) {
  NestingLevel level(context.host);
  std::vector<std::unique_ptr<Element>> elements;
  view.node()->resolveInto(context, elements);
  if (elements.size() == 1) return std::move(elements.front());
  std::unique_ptr<Element> holder;
  if (elements.empty()) {
    holder = std::make_unique<EmptyElement>(context.host, context.identity + "~", context.environment);
  } else {
    holder = std::make_unique<LayoutElement>(context.host, context.identity + "~", context.environment,
                                             std::make_shared<OverlayStackLayout>(Alignment::center()));
  }
  for (auto& element : elements) holder->adopt(std::move(element));
  return holder;
}

std::vector<std::unique_ptr<Element>> resolveChildren(const std::vector<View>& views, const ResolveContext& context) {
  NestingLevel level(context.host);
  std::vector<std::unique_ptr<Element>> elements;
  for (std::size_t i = 0; i < views.size(); ++i) {
    views[i].node()->resolveInto(context.child("/" + std::to_string(i)), elements);
  }
  return elements;
}

HostCore::HostCore(std::shared_ptr<FontLibrary> fonts, std::shared_ptr<FrameClock> clock)
    : fonts(std::move(fonts)), measurer(*this->fonts), clock(std::move(clock)) {}

std::function<void()> HostCore::invalidator(const std::string& identity) {
  std::weak_ptr<HostCore> weak = weak_from_this();
  return [weak, identity] {
    if (auto host = weak.lock()) host->invalidate(identity);
  };
}

void HostCore::rebuildRoot() {
  AnimationMemory memory;
  if (root) memory.capture(*root);
  ResolveContext context{*this, EnvironmentValues(), "", currentTransaction, nullptr, &memory};
  auto next = resolveSingle(rootView, context);
  root = std::move(next);
  rootNeedsRebuild = false;
  pending.clear();
}

bool HostCore::applyPendingUpdates() {
  if (rootNeedsRebuild) {
    rebuildRoot();
    return true;
  }
  if (pending.empty()) return false;
  auto work = std::move(pending);
  pending.clear();
  // Outermost first: identities of inner views extend those of outer ones,
  // and a rebuilt view re-evaluates every view inside it.
  std::vector<std::pair<std::string, Transaction>> ordered(work.begin(), work.end());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first.size() < b.first.size(); });
  std::vector<std::string> rebuilt;
  for (const auto& entry : ordered) {
    const std::string& identity = entry.first;
    // Everything a dynamic view builds has its identity followed by a prime.
    const bool inside = std::any_of(rebuilt.begin(), rebuilt.end(), [&](const std::string& outer) {
      return identity.size() > outer.size() && identity.compare(0, outer.size(), outer) == 0 &&
             identity[outer.size()] == '\'';
    });
    auto found = dynamics.find(identity);
    if (inside || found == dynamics.end()) continue;
    found->second->reevaluate(entry.second);
    rebuilt.push_back(identity);
  }
  return true;
}

void HostCore::layout() {
  if (!root) return;
  // While offsets move, and once more after they stop, every placement is redone.
  const bool animating = hasRunningAnimations();
  forcePlacement = animating || placedWhileAnimating_;
  placedWhileAnimating_ = animating;
  const ProposedSize proposal(bounds.size());
  const Size size = root->sizeThatFits(proposal);
  // The root's content is centred in the host's bounds.
  const Rect placed{(bounds.width - size.width) / 2, (bounds.height - size.height) / 2, size.width, size.height};
  root->place(placed, proposal);
  forcePlacement = false;
  needsLayout = false;
}

void HostCore::deliverPreferences() {
  if (!runsPreferenceHandlers) return;
  std::vector<Element*> stack{root.get()};
  std::vector<std::pair<std::function<void(const std::any&)>, std::any>> calls;
  std::unordered_set<std::string> present;
  while (!stack.empty()) {
    Element* element = stack.back();
    stack.pop_back();
    if (element == nullptr) continue;
    for (std::size_t i = 0; i < element->handlers.size(); ++i) {
      const PreferenceHandler& handler = element->handlers[i];
      std::any value = handler.key->defaultValue;
      collectPreference(*element, *handler.key, value);
      const std::string slot = element->identity + "#" + std::to_string(i);
      present.insert(slot);
      auto delivered = deliveredPreferences.find(slot);
      if (delivered != deliveredPreferences.end() && handler.key->equal(delivered->second, value)) continue;
      deliveredPreferences[slot] = value;
      calls.emplace_back(handler.handler, std::move(value));
    }
    for (auto& child : element->children) stack.push_back(child.get());
  }
  // A handler that leaves and comes back is told its value afresh.
  std::erase_if(deliveredPreferences, [&present](const auto& entry) { return present.count(entry.first) == 0; });
  // Handlers run after the walk: they may change state, which takes effect in the next round.
  for (auto& [handler, value] : calls) handler(value);
}

void HostCore::dropSlotsOfVanishedViews() {
  for (auto it = slots.begin(); it != slots.end();) {
    if (dynamics.count(it->first) == 0)
      it = slots.erase(it);
    else
      ++it;
  }
}

void HostCore::update() {
  bool laidOut = false;
  for (int round = 0; round < kMaximumUpdateRounds; ++round) {
    const bool changed = applyPendingUpdates();
    if (!changed && !needsLayout && round > 0) break;
    if (changed || needsLayout || placedWhileAnimating_ || hasRunningAnimations()) {
      layout();
      laidOut = true;
    }
    deliverPreferences();
    dropSlotsOfVanishedViews();
    if (!hasPendingUpdates()) break;
  }
  if (laidOut && interaction.notify) reportAccessibilityChanges(*this);
}

bool HostCore::hasRunningAnimations() const { return root && anyRunning(*root, now()); }

}  // namespace quorbelui::platform::ui
