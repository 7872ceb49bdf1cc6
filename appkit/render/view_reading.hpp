#pragma once
// The steps of reading one view into a node: its role, children, text,
// frames, attributes, id, visibility and text metrics.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "platform/widgets/widgets.hpp"

namespace quorbelui::appkit::view_reading {

using platform::widgets::NSAttributedString;
using platform::widgets::NSView;

Role role(const NSView& view);
std::vector<std::shared_ptr<NSView>> childViews(const NSView& view);
std::optional<std::string> text(const NSView& view);
// The bounds in the root, with y from the root's top.
Rect frame(const NSView& view, const NSView& root);
std::optional<Rect> alignmentFrame(const NSView& view, const NSView& root);
Attributes controlAttributes(const NSView& view);
bool isSystemRendered(const NSView& view);
std::string nodeID(const NSView& view, const std::string& path);
bool isVisible(const NSView& view);
std::optional<NSAttributedString> measuringText(const NSView& view, const std::string& text);
std::optional<TextMetrics> textMetrics(const NSView& view, const Role& role, const std::optional<std::string>& text);
// The size an empty root takes for want of a viewport; none when it has a size or none fits.
std::optional<platform::ui::Size> fittedSize(const NSView& view);

}  // namespace quorbelui::appkit::view_reading
