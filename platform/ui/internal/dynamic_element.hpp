#pragma once
// Elements whose content is built by a closure: dynamic views (evaluated
// again when their state or an observed object changes) and geometry readers
// (built during placement from their geometry).

#include <functional>

#include "platform/ui/internal/host_core.hpp"

namespace quorbelui::platform::ui {

class DynamicElement : public LayoutElement, private ViewContext::Storage {
 public:
  DynamicElement(const ResolveContext& context, std::function<View(ViewContext&)> body);
  ~DynamicElement() override;

  // Evaluates the body and replaces the content, animating changes under the transaction.
  void evaluate(const Transaction& transaction, const AnimationMemory* memory);
  void reevaluate(const Transaction& transaction);
  bool yieldsNothing() const override { return !children.empty() && children.front()->yieldsNothing(); }
  const Element* modifiedContent() const override { return children.empty() ? nullptr : children.front().get(); }

 private:
  std::shared_ptr<std::any> slot(std::size_t index, const std::function<std::any()>& initial) override;
  std::function<void()> invalidator() override;
  void observe(ObservableObject& object) override;

  std::function<View(ViewContext&)> body_;
  std::shared_ptr<const TransactionRules> rules_;
  std::vector<Subscription> subscriptions_;
};

class GeometryReaderElement : public Element {
 public:
  GeometryReaderElement(const ResolveContext& context, std::function<View(const GeometryProxy&)> content);

 protected:
  Size measure(const ProposedSize& proposal) override;
  void placeChildren(const Rect& bounds, const ProposedSize& proposal) override;

 private:
  GeometryProxy proxyFor(const Rect& bounds) const;
  std::function<View(const GeometryProxy&)> content_;
  std::shared_ptr<const TransactionRules> rules_;
  std::optional<GeometryProxy> lastProxy_;
};

}  // namespace quorbelui::platform::ui
