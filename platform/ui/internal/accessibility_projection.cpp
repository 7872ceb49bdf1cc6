#include "platform/ui/internal/accessibility_projection.hpp"

#include <algorithm>
#include <optional>

#include "platform/ui/accessibility_names.hpp"
#include "platform/ui/internal/leaf_elements.hpp"
#include "platform/ui/internal/scroll_layout.hpp"

namespace quorbelui::platform::ui {
namespace {

// The width of the strip along a scroll area's trailing edge that its scroll bar reports.
constexpr double kScrollBarWidth = 12;

// What an element hands down to the elements made inside it.
struct Carried {
  double opacity = 1;
  const std::string* label = nullptr;
  const std::string* identifier = nullptr;
  const std::vector<ContextMenuItem>* menu = nullptr;
  // The frame of the outermost modifier of an unbroken chain of modifiers.
  std::optional<Rect> span;
};

// What an element hands to the elements it holds: only the opacity it is drawn at.
Carried within(const Carried& carried) {
  Carried inner;
  inner.opacity = carried.opacity;
  return inner;
}

// Children in layout order: a background's content before the view it backs.
std::vector<const Element*> layoutOrder(const Element& element) {
  std::vector<const Element*> order;
  order.reserve(element.children.size());
  for (const auto& child : element.children) order.push_back(child.get());
  if (element.drawsLastChildFirst && order.size() > 1) std::rotate(order.begin(), order.end() - 1, order.end());
  return order;
}

class Projector {
 public:
  Projector(const HostCore& host, std::unordered_map<AccessibilityId, ProjectedSource>* sources)
      : now_(host.now()), focused_(host.interaction.focused), sources_(sources) {}

  void visit(const Element& element, Carried carried, std::vector<AccessibilityElement>& out) {
    if (element.hidden || element.yieldsNothing() || element.environment[Env::accessibilityHidden]) return;
    carried.opacity *= element.opacity.presented(now_);
    if (carried.opacity <= 0) return;
    const AccessibilityTraits* traits = element.accessibility();
    if (traits != nullptr) {
      if (carried.label == nullptr && traits->label) carried.label = &*traits->label;
      if (carried.identifier == nullptr && traits->identifier) carried.identifier = &*traits->identifier;
      if (carried.menu == nullptr && !traits->contextMenu.empty()) carried.menu = &traits->contextMenu;
    }
    const Rect span = carried.span.value_or(element.frame);
    if (auto made = makeElement(element, traits, carried, span)) {
      out.push_back(std::move(*made));
      return;
    }
    const Element* content = element.modifiedContent();
    for (const Element* child : layoutOrder(element)) {
      Carried inner = carried;
      inner.span = child == content ? std::optional<Rect>(span) : std::nullopt;
      visit(*child, inner, out);
    }
  }

 private:
  std::optional<AccessibilityElement> makeElement(const Element& element, const AccessibilityTraits* traits,
                                                  const Carried& carried, const Rect& frame) {
    const ControlKind control = traits != nullptr ? traits->control : ControlKind::none;
    switch (control) {
      case ControlKind::button: {
        AccessibilityElement made = base(element, carried, frame, ax::button);
        made.title = carried.label != nullptr ? *carried.label : joinedTexts(element);
        made.actions.insert(made.actions.begin(), ax::press);
        made.settable = {ax::focusedAttribute};
        return made;
      }
      case ControlKind::toggle: {
        AccessibilityElement made = base(element, carried, frame, ax::checkBox);
        if (traits->switchStyle) made.subrole = ax::switchSubrole;
        made.title = carried.label != nullptr ? *carried.label : joinedTexts(element);
        made.value = traits->isOn ? 1.0 : 0.0;
        made.actions.insert(made.actions.begin(), ax::press);
        made.settable = {ax::focusedAttribute};
        return made;
      }
      case ControlKind::slider: {
        AccessibilityElement made = base(element, carried, frame, ax::slider);
        describe(made, carried);
        made.value = traits->value;
        made.minValue = traits->minimum;
        made.maxValue = traits->maximum;
        made.actions.insert(made.actions.begin(), {ax::increment, ax::decrement});
        made.settable = {ax::focusedAttribute, ax::valueAttribute};
        return made;
      }
      case ControlKind::textField:
      case ControlKind::secureField: return field(element, *traits, carried, frame);
      case ControlKind::scrollView: return scrollArea(element, carried, frame);
      case ControlKind::none: break;
    }
    if (traits != nullptr && traits->containsChildren) {
      AccessibilityElement made = base(element, carried, frame, ax::group);
      describe(made, carried);
      for (const Element* child : layoutOrder(element)) visit(*child, within(carried), made.children);
      return made;
    }
    if (const auto* text = dynamic_cast<const TextElement*>(&element)) {
      AccessibilityElement made = base(element, carried, frame, ax::staticText);
      describe(made, carried);
      made.value = text->text;
      return made;
    }
    if (const auto* symbol = dynamic_cast<const SymbolElement*>(&element)) {
      AccessibilityElement made = base(element, carried, frame, ax::image);
      made.description = carried.label != nullptr ? *carried.label : symbol->name;
      return made;
    }
    return std::nullopt;
  }

  AccessibilityElement field(const Element& element, const AccessibilityTraits& traits, const Carried& carried,
                             const Rect& frame) {
    AccessibilityElement made = base(element, carried, frame, ax::textField);
    if (traits.control == ControlKind::secureField) made.subrole = ax::secureTextField;
    if (carried.label != nullptr) {
      made.description = *carried.label;
    } else if (!traits.placeholder.empty()) {
      made.description = traits.placeholder;
    }
    // What the field draws: a secure field draws bullets, never its text.
    const auto* drawn = dynamic_cast<const TextFieldElement*>(&element);
    made.value = drawn != nullptr ? drawn->text : std::string();
    made.actions.insert(made.actions.begin(), ax::confirm);
    made.settable = {ax::focusedAttribute, ax::valueAttribute};
    return made;
  }

  AccessibilityElement scrollArea(const Element& element, const Carried& carried, const Rect& frame) {
    AccessibilityElement made = base(element, carried, frame, ax::scrollArea);
    describe(made, carried);
    for (const Element* child : layoutOrder(element)) visit(*child, within(carried), made.children);
    AccessibilityElement bar;
    bar.id = AccessibilityIds::scrollBarOf(element.accessibilityId);
    bar.role = ax::scrollBar;
    bar.roleDescription = ax::roleDescription(bar.role, std::nullopt);
    bar.frame = {element.frame.maxX() - kScrollBarWidth, element.frame.y, kScrollBarWidth, element.frame.height};
    bar.enabled = made.enabled;
    bar.value = scrollPosition(element).fraction();
    bar.minValue = 0;
    bar.maxValue = 1;
    bar.settable = {ax::valueAttribute};
    if (sources_ != nullptr) (*sources_)[bar.id] = {&element, true, nullptr, nullptr};
    made.verticalScrollBar = bar.id;
    made.children.push_back(std::move(bar));
    return made;
  }

  AccessibilityElement base(const Element& element, const Carried& carried, const Rect& frame, const char* role) {
    AccessibilityElement made;
    made.id = element.accessibilityId;
    made.role = role;
    made.frame = frame;
    made.enabled = element.environment[Env::isEnabled];
    made.focused = focused_ == made.id;
    if (carried.identifier != nullptr) made.identifier = *carried.identifier;
    if (carried.menu != nullptr) made.actions.push_back(ax::showMenu);
    if (sources_ != nullptr) (*sources_)[made.id] = {&element, false, carried.menu, nullptr};
    return made;
  }

  static void describe(AccessibilityElement& made, const Carried& carried) {
    if (carried.label != nullptr) made.description = *carried.label;
  }

  // The texts drawn inside a control, in layout order, joined by a space.
  std::string joinedTexts(const Element& element) const {
    std::string joined;
    appendTexts(element, joined);
    return joined;
  }

  void appendTexts(const Element& element, std::string& joined) const {
    if (element.hidden || element.yieldsNothing() || element.opacity.presented(now_) <= 0) return;
    if (const auto* text = dynamic_cast<const TextElement*>(&element)) {
      if (!joined.empty()) joined += ' ';
      joined += text->text;
      return;
    }
    for (const Element* child : layoutOrder(element)) appendTexts(*child, joined);
  }

  double now_;
  std::optional<AccessibilityId> focused_;
  std::unordered_map<AccessibilityId, ProjectedSource>* sources_;
};

AccessibilityElement projectRoot(const HostCore& host, std::unordered_map<AccessibilityId, ProjectedSource>* sources) {
  AccessibilityElement root;
  root.id = AccessibilityIds::hostId;
  root.role = ax::group;
  root.subrole = ax::hostingView;
  root.frame = {{0, 0}, host.bounds.size()};
  Projector projector(host, sources);
  if (host.root) projector.visit(*host.root, {}, root.children);
  return root;
}

void fillRoleDescriptions(AccessibilityElement& element) {
  element.roleDescription = ax::roleDescription(element.role, element.subrole);
  for (auto& child : element.children) fillRoleDescriptions(child);
}

void index(const AccessibilityElement& element, AccessibilityProjection& projection) {
  for (const auto& child : element.children) {
    projection.order.push_back(child.id);
    auto found = projection.sources.find(child.id);
    if (found != projection.sources.end()) found->second.projected = &child;
    index(child, projection);
  }
}

}  // namespace

const ProjectedSource* AccessibilityProjection::find(AccessibilityId id) const {
  auto found = sources.find(id);
  return found == sources.end() ? nullptr : &found->second;
}

AccessibilityElement projectAccessibilityTree(const HostCore& host) {
  AccessibilityElement root = projectRoot(host, nullptr);
  fillRoleDescriptions(root);
  return root;
}

AccessibilityProjection projectAccessibility(const HostCore& host) {
  AccessibilityProjection projection;
  projection.root = projectRoot(host, &projection.sources);
  fillRoleDescriptions(projection.root);
  index(projection.root, projection);
  return projection;
}

}  // namespace quorbelui::platform::ui
