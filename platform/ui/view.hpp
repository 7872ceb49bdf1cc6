#pragma once
// Views and modifiers. A `View` is an immutable description, copied by value;
// modifiers return a new view that wraps the receiver. A hosting view
// (hosting_view.hpp) turns a description into laid-out, drawable content.
//
//   View card = VStack(HorizontalAlignment::leading, 12, {
//       Text("General").font(Font::headline()),
//       Button("Save", [] {}).buttonStyle(ButtonStyle::plain).frame(96, 32),
//   });
//
// Views whose content depends on state, observed objects or the environment
// are written as a `DynamicView` whose body receives a `ViewContext`.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ui/animation.hpp"
#include "platform/ui/binding.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/context_menu.hpp"
#include "platform/ui/environment.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/geometry.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/observable_object.hpp"
#include "platform/ui/preference.hpp"

namespace quorbelui::platform::ui {

class ViewNode;
class View;

// A reusable modification: `body` builds the modified view around the content.
// Applied with `View::modifier`, it chains like the built-in modifiers.
class ViewModifier {
 public:
  virtual ~ViewModifier() = default;
  virtual View body(const View& content) const = 0;
};

// How `View::accessibilityElement` treats the elements inside the view.
enum class AccessibilityChildBehavior { contain };

// The bounds of a flexible frame; absent bounds leave the child's answer alone.
struct FlexibleFrame {
  std::optional<double> minWidth = std::nullopt;
  std::optional<double> idealWidth = std::nullopt;
  std::optional<double> maxWidth = std::nullopt;
  std::optional<double> minHeight = std::nullopt;
  std::optional<double> idealHeight = std::nullopt;
  std::optional<double> maxHeight = std::nullopt;
  Alignment alignment = Alignment::center();
};

class View {
 public:
  // The empty view: no size, nothing drawn, and nothing at all inside stacks.
  View();
  explicit View(std::shared_ptr<const ViewNode> node) : node_(std::move(node)) {}
  const std::shared_ptr<const ViewNode>& node() const { return node_; }

  // Layout.
  View frame(std::optional<double> width, std::optional<double> height,
             Alignment alignment = Alignment::center()) const;
  View frame(const FlexibleFrame& bounds) const;
  View padding(double length = 16) const;
  View padding(EdgeSet edges, double length = 16) const;
  View padding(const EdgeInsets& insets) const;
  // Moves the drawn view (and what it reports) without changing its layout.
  View offset(double x, double y) const;
  View background(const View& content, Alignment alignment = Alignment::center()) const;
  View overlay(const View& content, Alignment alignment = Alignment::center()) const;

  // Drawing.
  View zIndex(double value) const;
  View opacity(double value) const;
  // Keeps the layout, draws nothing.
  View hidden() const;
  View clipped() const;
  // Leaves the view and everything inside it out of the accessibility tree;
  // layout and drawing stay as they are. `false` cannot expose what an
  // enclosing view hides.
  View accessibilityHidden(bool hidden = true) const;
  // Becomes the title of the button or toggle inside, else the description of
  // the elements inside; an element's frame spans the modifiers around it.
  View accessibilityLabel(const std::string& label) const;
  View accessibilityIdentifier(const std::string& identifier) const;
  // Makes the view one group element holding the elements inside it.
  View accessibilityElement(AccessibilityChildBehavior children) const;

  // Interaction.
  // Controls inside ignore input and report themselves disabled; `false` cannot
  // enable what an enclosing view disables.
  View disabled(bool disabled = true) const;
  // Called with true when the pointer enters the view's frame, false when it leaves.
  View onHover(std::function<void(bool)> action) const;
  View contextMenu(std::vector<ContextMenuItem> items) const;

  // Identity: a new id gives the view new state.
  View id(const std::string& identifier) const;

  // Environment writers.
  View font(const Font& font) const;
  View foregroundStyle(const Color& color) const;
  View lineLimit(std::optional<int> lines) const;
  View multilineTextAlignment(TextAlignment alignment) const;
  View buttonStyle(ButtonStyle style) const;
  View toggleStyle(ToggleStyle style) const;
  View imageScale(ImageScale scale) const;
  View tint(const Color& color) const;
  template <typename T>
  View environment(const EnvironmentKey<T>& key, T value) const {
    const EnvironmentKey<T>* keyPointer = &key;
    return transformEnvironment(
        [keyPointer, value](const EnvironmentValues& values) { return values.with(*keyPointer, value); });
  }
  View transformEnvironment(std::function<EnvironmentValues(const EnvironmentValues&)> transform) const;

  // Preferences.
  template <typename T>
  View preference(const PreferenceKey<T>& key, T value) const {
    return preferenceValue(key.erased(), std::any(std::move(value)));
  }
  template <typename T>
  View onPreferenceChange(const PreferenceKey<T>& key, std::function<void(const T&)> handler) const {
    return preferenceHandler(key.erased(), [handler](const std::any& value) { handler(*std::any_cast<T>(&value)); });
  }
  // Names this view's frame as a coordinate space for geometry readers inside it.
  View coordinateSpace(const std::string& name) const;

  // Applies a modifier: the view that `modifier.body` builds around this one.
  View modifier(const ViewModifier& modifier) const;

  // Transactions.
  View transaction(std::function<void(Transaction&)> rule) const;
  // Animates changes inside this view with `animation` whenever `value` changed since the last update.
  template <typename T>
  View animation(std::optional<Animation> animation, const T& value) const {
    return animationOnChange(animation, std::any(value), [](const std::any& a, const std::any& b) {
      return *std::any_cast<T>(&a) == *std::any_cast<T>(&b);
    });
  }

 private:
  View preferenceValue(std::shared_ptr<AnyPreferenceKey> key, std::any value) const;
  View preferenceHandler(std::shared_ptr<AnyPreferenceKey> key, std::function<void(const std::any&)> handler) const;
  View animationOnChange(std::optional<Animation> animation, std::any value,
                         std::function<bool(const std::any&, const std::any&)> equal) const;

  std::shared_ptr<const ViewNode> node_;
};

struct EmptyView : View {
  EmptyView() = default;
};

struct Text : View {
  explicit Text(std::string content);
};

// A colour as a view: it takes the size proposed to it.
struct ColorView : View {
  explicit ColorView(const Color& color);
};

enum class RoundedCornerStyle { circular, continuous };

// Shapes take the size proposed to them (10 points where none is proposed)
// and are filled with the foreground style unless given a fill.
class Shape : public View {
 public:
  View fill(const Color& color) const;

 protected:
  enum class Kind { rectangle, roundedRectangle, capsule, ellipse };
  Shape(Kind kind, double cornerRadius);

 private:
  Kind kind_;
  double cornerRadius_;
};

struct Rectangle : Shape {
  Rectangle() : Shape(Kind::rectangle, 0) {}
};
struct RoundedRectangle : Shape {
  explicit RoundedRectangle(double cornerRadius, RoundedCornerStyle = RoundedCornerStyle::circular)
      : Shape(Kind::roundedRectangle, cornerRadius) {}
};
struct Capsule : Shape {
  explicit Capsule(RoundedCornerStyle = RoundedCornerStyle::circular) : Shape(Kind::capsule, 0) {}
};
struct Ellipse : Shape {
  Ellipse() : Shape(Kind::ellipse, 0) {}
};

// A symbol by name, drawn as a placeholder glyph sized by the font and image scale.
struct Image : View {
  static Image systemName(const std::string& name);

 private:
  explicit Image(const std::string& name);
};

// A tap on a button (`HostingView::tap`) calls its action; a tap on a toggle flips its binding.
struct Button : View {
  Button(const std::string& title, std::function<void()> action);
  Button(const View& label, std::function<void()> action);
};

struct Toggle : View {
  Toggle(const std::string& title, Binding<bool> isOn);
};

struct Slider : View {
  explicit Slider(Binding<double> value, double minimum = 0, double maximum = 1);
};

// A text field that shows its text (or the placeholder when empty). Clicked or
// focused, it takes typed text (`HostingView::handle`).
struct TextField : View {
  TextField(const std::string& placeholder, Binding<std::string> text);
};

// A text field that draws one bullet per character; its text never leaves it.
struct SecureField : View {
  SecureField(const std::string& placeholder, Binding<std::string> text);
};

// Shows its content at its ideal height, clipped to the scroll view's frame and
// moved up by the scrolled offset, which the view keeps as its own state.
struct ScrollView : View {
  explicit ScrollView(const View& content);
};

// Stacks; an absent spacing means 8 points.
struct VStack : View {
  VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::vector<View> children);
  explicit VStack(std::vector<View> children)
      : VStack(HorizontalAlignment::center, std::nullopt, std::move(children)) {}
};
struct HStack : View {
  HStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<View> children);
  explicit HStack(std::vector<View> children) : HStack(VerticalAlignment::center, std::nullopt, std::move(children)) {}
};
struct ZStack : View {
  ZStack(Alignment alignment, std::vector<View> children);
  explicit ZStack(std::vector<View> children) : ZStack(Alignment::center(), std::move(children)) {}
};

// Several views that a stack lays out as its own children.
struct Group : View {
  explicit Group(std::vector<View> children);
};

// Conditional content: `then` when the condition holds, else `otherwise`.
// The two branches have separate identities (and state).
struct If : View {
  If(bool condition, const View& then, const View& otherwise = EmptyView());
};

// A custom layout over children.
struct LayoutView : View {
  LayoutView(std::shared_ptr<const Layout> layout, std::vector<View> children);
};

// Where to measure a frame: the host's root, the view itself, or a named space.
struct CoordinateSpace {
  enum class Kind { global, local, named } kind = Kind::global;
  std::string name;
  static CoordinateSpace global() { return {}; }
  static CoordinateSpace local() { return {Kind::local, {}}; }
  static CoordinateSpace named(std::string name) { return {Kind::named, std::move(name)}; }
};

class GeometryProxy {
 public:
  GeometryProxy(Rect globalFrame, std::vector<std::pair<std::string, Point>> namedOrigins)
      : globalFrame_(globalFrame), namedOrigins_(std::move(namedOrigins)) {}
  Size size() const { return globalFrame_.size(); }
  // The reader's frame in a space; an unknown name measures in the global space.
  Rect frame(const CoordinateSpace& space) const;
  friend bool operator==(const GeometryProxy&, const GeometryProxy&) = default;

 private:
  Rect globalFrame_;
  std::vector<std::pair<std::string, Point>> namedOrigins_;  // nearest first
};

// Takes the size proposed to it and builds its content from its geometry;
// the content is proposed that size and placed at the top-leading corner.
struct GeometryReader : View {
  explicit GeometryReader(std::function<View(const GeometryProxy&)> content);
};

// A state slot of a dynamic view; writing it re-evaluates that view at the host's next update.
template <typename T>
class State {
 public:
  State(std::shared_ptr<std::any> slot, std::function<void()> invalidate)
      : slot_(std::move(slot)), invalidate_(std::move(invalidate)) {}
  const T& value() const { return *std::any_cast<T>(slot_.get()); }
  void set(T value) const {
    *slot_ = std::move(value);
    invalidate_();
  }
  Binding<T> binding() const {
    auto slot = slot_;
    auto invalidate = invalidate_;
    return Binding<T>([slot] { return *std::any_cast<T>(slot.get()); },
                      [slot, invalidate](T value) {
                        *slot = std::move(value);
                        invalidate();
                      });
  }

 private:
  std::shared_ptr<std::any> slot_;
  std::function<void()> invalidate_;
};

// What a dynamic view's body can read and keep.
class ViewContext {
 public:
  class Storage {
   public:
    virtual ~Storage() = default;
    virtual std::shared_ptr<std::any> slot(std::size_t index, const std::function<std::any()>& initial) = 0;
    virtual std::function<void()> invalidator() = 0;
    virtual void observe(ObservableObject& object) = 0;
  };

  ViewContext(const EnvironmentValues& environment, Storage& storage) : environment_(environment), storage_(storage) {}

  const EnvironmentValues& environment() const { return environment_; }
  template <typename T>
  const T& environment(const EnvironmentKey<T>& key) const {
    return environment_[key];
  }

  // The next state slot of this view, made with `initial` the first time;
  // slots are matched by the order of the calls, like fields of the view.
  template <typename T>
  State<T> state(T initial) {
    auto slot = storage_.slot(nextSlot_++, [&initial] { return std::any(initial); });
    // A body that changed the order of its slots starts the mismatched one afresh.
    if (slot->type() != typeid(T)) *slot = std::move(initial);
    return State<T>(slot, storage_.invalidator());
  }

  // Re-evaluates this view whenever `object` announces a change.
  void observe(ObservableObject& object) { storage_.observe(object); }

 private:
  const EnvironmentValues& environment_;
  Storage& storage_;
  std::size_t nextSlot_ = 0;
};

// A view whose body is evaluated by the host, again whenever its state or an
// observed object changes.
struct DynamicView : View {
  explicit DynamicView(std::function<View(ViewContext&)> body);
};

}  // namespace quorbelui::platform::ui
