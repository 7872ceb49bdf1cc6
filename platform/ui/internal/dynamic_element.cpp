#include "platform/ui/internal/dynamic_element.hpp"

#include "platform/ui/internal/builtin_layouts.hpp"

namespace quorbelui::platform::ui {

DynamicElement::DynamicElement(const ResolveContext& context, std::function<View(ViewContext&)> body)
    : LayoutElement(context.host, context.identity, context.environment, passThroughLayout()),
      body_(std::move(body)),
      rules_(context.rules) {
  host.dynamics[identity] = this;
}

DynamicElement::~DynamicElement() {
  auto found = host.dynamics.find(identity);
  if (found != host.dynamics.end() && found->second == this) host.dynamics.erase(found);
}

void DynamicElement::evaluate(const Transaction& transaction, const AnimationMemory* memory) {
  subscriptions_.clear();
  ViewContext context(environment, *this);
  const View content = body_(context);
  ResolveContext resolve{host, environment, identity + "'", transaction, rules_, memory};
  auto element = resolveSingle(content, resolve);
  children.clear();
  adopt(std::move(element));
}

void DynamicElement::reevaluate(const Transaction& transaction) {
  AnimationMemory memory;
  for (const auto& child : children) memory.capture(*child);
  evaluate(rules_ ? rules_->apply(transaction) : transaction, &memory);
  invalidateLayout();
}

std::shared_ptr<std::any> DynamicElement::slot(std::size_t index, const std::function<std::any()>& initial) {
  auto& slots = host.slots[identity];
  while (slots.size() <= index) slots.push_back(nullptr);
  if (!slots[index]) slots[index] = std::make_shared<std::any>(initial());
  return slots[index];
}

std::function<void()> DynamicElement::invalidator() { return host.invalidator(identity); }

void DynamicElement::observe(ObservableObject& object) { subscriptions_.push_back(object.onWillChange(invalidator())); }

GeometryReaderElement::GeometryReaderElement(const ResolveContext& context,
                                             std::function<View(const GeometryProxy&)> content)
    : Element(context.host, context.identity, context.environment),
      content_(std::move(content)),
      rules_(context.rules) {}

Size GeometryReaderElement::measure(const ProposedSize& proposal) { return proposal.replacingUnspecifiedDimensions(); }

GeometryProxy GeometryReaderElement::proxyFor(const Rect& bounds) const {
  std::vector<std::pair<std::string, Point>> named;
  for (const Element* element = parent; element != nullptr; element = element->parent) {
    if (element->coordinateSpaceName) named.emplace_back(*element->coordinateSpaceName, element->frame.origin());
  }
  return GeometryProxy(bounds, std::move(named));
}

void GeometryReaderElement::placeChildren(const Rect& bounds, const ProposedSize&) {
  GeometryProxy proxy = proxyFor(bounds);
  if (!lastProxy_ || !(*lastProxy_ == proxy)) {
    AnimationMemory memory;
    for (const auto& child : children) memory.capture(*child);
    ResolveContext resolve{host, environment, identity + "'", Transaction(), rules_, &memory};
    auto element = resolveSingle(content_(proxy), resolve);
    children.clear();
    adopt(std::move(element));
    lastProxy_ = std::move(proxy);
  }
  const ProposedSize offered(bounds.size());
  for (auto& child : children) {
    const Size size = child->sizeThatFits(offered);
    Rect rect{bounds.origin(), size};
    if (isRightToLeft()) rect = mirrored(rect, bounds);
    child->place(rect, offered);
  }
}

}  // namespace quorbelui::platform::ui
