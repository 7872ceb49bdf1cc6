#pragma once
// The steps of reading one view into a node: its role, children, text,
// frames, attributes, id, visibility and text metrics. What depends only on
// a view's class is worked out once per class and render (`ClassFacts`).

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "platform/widgets/widgets.hpp"

namespace quorbelui::appkit::view_reading {

using platform::widgets::NSAttributedString;
using platform::widgets::NSView;

// What the reading needs to know of a view's class.
struct ClassFacts {
  enum class Kind {
    popUpButton, button, toggle, slider, stepper, textField, textView, image, tableLike, tableRow, tabView, scrollView,
    container, progressIndicator, plainView, other
  };
  Kind kind = Kind::other;
  bool isControl = false;
  // No subviews are read.
  bool isLeaf = false;
  bool isSystemProvided = false;
  std::string className;
};

ClassFacts classFacts(const NSView& view);

// The facts of each class met, worked out on first meeting.
class ClassCache {
 public:
  const ClassFacts& of(const NSView& view);

 private:
  std::unordered_map<std::type_index, ClassFacts> facts_;
};

Role role(const NSView& view, const ClassFacts& facts);
std::vector<NSView*> childViews(const NSView& view, const ClassFacts& facts);
std::optional<std::string> text(const NSView& view, const ClassFacts& facts);
// The bounds in the root, with y from the root's top.
Rect frame(const NSView& view, const NSView& root);
std::optional<Rect> alignmentFrame(const NSView& view, const ClassFacts& facts, const NSView& root);
Attributes controlAttributes(const NSView& view, const ClassFacts& facts);
bool isSystemRendered(const NSView& view, const ClassFacts& facts);
std::string nodeID(const NSView& view, const std::string& path);
bool isVisible(const NSView& view);
std::optional<NSAttributedString> measuringText(const NSView& view, const ClassFacts& facts, const std::string& text);
std::optional<TextMetrics> textMetrics(const NSView& view, const ClassFacts& facts, const Role& role,
                                       const std::optional<std::string>& text);
// The size an empty root takes for want of a viewport; none when it has a size or none fits.
std::optional<platform::ui::Size> fittedSize(const NSView& view);

}  // namespace quorbelui::appkit::view_reading
