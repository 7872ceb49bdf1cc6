#pragma once
// The state a hosting view keeps over time: its element tree, the state slots
// by identity, the views waiting to be evaluated again with the transaction
// that changed them, the preference values last delivered, the fonts, the text
// measurer and the frame clock. Bindings and observers hold it weakly, so they
// outlive their host harmlessly.

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/animation.hpp"
#include "platform/ui/font_library.hpp"
#include "platform/ui/internal/accessibility_ids.hpp"
#include "platform/ui/internal/element.hpp"
#include "platform/ui/internal/interaction.hpp"
#include "platform/ui/text_layout.hpp"
#include "platform/ui/view.hpp"

namespace quorbelui::platform::ui {

class DynamicElement;

// What was shown for each identity before a rebuild, so that changes can animate.
struct AnimationMemory {
  std::unordered_map<std::string, Animated<double>> opacity;
  std::unordered_map<std::string, Animated<Point>> offset;
  std::unordered_map<std::string, Animated<ResolvedColor>> fill;

  void capture(const Element& element);
};

using TransactionRule = std::function<void(Transaction&)>;

struct TransactionRules {
  std::vector<TransactionRule> rules;  // outermost first
  Transaction apply(Transaction transaction) const {
    for (const auto& rule : rules) rule(transaction);
    return transaction;
  }
};

struct ResolveContext {
  HostCore& host;
  EnvironmentValues environment;
  std::string identity;
  Transaction transaction;
  std::shared_ptr<const TransactionRules> rules;
  const AnimationMemory* memory = nullptr;

  ResolveContext child(const std::string& suffix) const {
    ResolveContext copy = *this;
    copy.identity += suffix;
    return copy;
  }
};

class ViewNode {
 public:
  virtual ~ViewNode() = default;
  // Appends the elements this view stands for: none for an empty view, one
  // for most views, several for a group.
  virtual void resolveInto(const ResolveContext& context, std::vector<std::unique_ptr<Element>>& out) const {
    out.push_back(resolve(context));
  }
  virtual std::unique_ptr<Element> resolve(const ResolveContext& context) const = 0;
};

// Exactly one element for a view: an empty view gives an element of no size,
// several views are overlaid at their centres.
std::unique_ptr<Element> resolveSingle(const View& view, const ResolveContext& context);
// How deep views may resolve inside one another: every walk of the element
// tree (layout, drawing, the accessibility projection) recurses, and this
// bound keeps each within a thread's stack, also in an instrumented build
// whose frames are several times larger. Deeper content fails with
// UiError::nestedTooDeeply.
inline constexpr int maximumNesting = 1024;
// The flattened children of a container, each with its position as identity.
std::vector<std::unique_ptr<Element>> resolveChildren(const std::vector<View>& views, const ResolveContext& context);

class HostCore : public std::enable_shared_from_this<HostCore> {
 public:
  HostCore(std::shared_ptr<FontLibrary> fonts, std::shared_ptr<FrameClock> clock);
  // Elements unregister from the tables below as they go, so they go first.
  ~HostCore() { root.reset(); }
  HostCore(const HostCore&) = delete;
  HostCore& operator=(const HostCore&) = delete;

  std::shared_ptr<FontLibrary> fonts;
  TextMeasurer measurer;
  std::shared_ptr<FrameClock> clock;

  AccessibilityIds accessibilityIds;
  Interaction interaction;

  View rootView;
  std::unique_ptr<Element> root;
  bool rootNeedsRebuild = true;
  bool needsLayout = true;
  Rect bounds;

  // Views to evaluate again, by identity, with the transaction of their change.
  std::map<std::string, Transaction> pending;
  std::unordered_map<std::string, DynamicElement*> dynamics;
  std::unordered_map<std::string, std::vector<std::shared_ptr<std::any>>> slots;
  std::unordered_map<std::string, std::any> animationValues;
  std::unordered_map<std::string, std::any> deliveredPreferences;
  Transaction currentTransaction;
  bool forcePlacement = false;
  // Off for a host that only draws: its content's preference handlers never
  // run, so rendering a view again cannot reach the objects they report to.
  bool runsPreferenceHandlers = true;

  // Views being resolved inside one another now; bounded by maximumNesting.
  int resolveNesting = 0;

  double now() const { return clock->now(); }
  void invalidate(const std::string& identity) { pending[identity] = currentTransaction; }
  std::function<void()> invalidator(const std::string& identity);
  bool hasPendingUpdates() const { return rootNeedsRebuild || !pending.empty(); }

  // Evaluates what changed, lays out, delivers preferences; repeats while
  // preference handlers cause further changes (a few rounds at most).
  void update();
  bool hasRunningAnimations() const;

 private:
  bool applyPendingUpdates();
  void rebuildRoot();
  void layout();
  void deliverPreferences();
  void dropSlotsOfVanishedViews();

  bool placedWhileAnimating_ = false;
};

}  // namespace quorbelui::platform::ui
