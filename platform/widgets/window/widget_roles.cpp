#include "platform/widgets/window/widget_roles.hpp"

#include "platform/widgets/containers/box_and_tabs.hpp"
#include "platform/widgets/containers/scroll_view.hpp"
#include "platform/widgets/containers/split_view.hpp"
#include "platform/widgets/containers/table_views.hpp"
#include "platform/widgets/controls/ns_button.hpp"
#include "platform/widgets/controls/value_controls.hpp"

namespace quorbelui::platform::widgets {

namespace {

template <typename T>
bool is(const NSView& view) {
  return dynamic_cast<const T*>(&view) != nullptr;
}

}  // namespace

std::string accessibilityRole(const NSView& view) {
  if (is<NSPopUpButton>(view)) return "AXPopUpButton";
  if (const auto* button = dynamic_cast<const NSButton*>(&view)) {
    if (button->buttonType == NSButtonType::switchButton) return "AXCheckBox";
    if (button->buttonType == NSButtonType::radio) return "AXRadioButton";
    return "AXButton";
  }
  if (is<NSSwitch>(view)) return "AXCheckBox";
  if (const auto* field = dynamic_cast<const NSTextField*>(&view)) return field->isEditable ? "AXTextField" : "AXStaticText";
  if (is<NSTextView>(view)) return "AXTextArea";
  if (is<NSSlider>(view)) return "AXSlider";
  if (is<NSStepper>(view)) return "AXIncrementor";
  if (is<NSImageView>(view)) return "AXImage";
  if (is<NSOutlineView>(view)) return "AXOutline";
  if (is<NSTableView>(view)) return "AXTable";
  if (is<NSCollectionView>(view)) return "AXList";
  if (is<NSTableRowView>(view)) return "AXRow";
  if (is<NSTabView>(view)) return "AXTabGroup";
  if (is<NSScrollView>(view)) return "AXScrollArea";
  if (is<NSSplitView>(view)) return "AXSplitGroup";
  return "AXGroup";
}

}  // namespace quorbelui::platform::widgets
