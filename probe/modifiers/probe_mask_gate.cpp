#include "probe/modifiers/probe_mask_gate.hpp"

namespace quorbelui::probe {
namespace ui = platform::ui;

ui::View probeMaskGate(std::string id, ui::View content) {
  return ui::DynamicView([id = std::move(id), content = std::move(content)](ui::ViewContext& context) -> ui::View {
    const std::shared_ptr<ProbeVisibilityMask>& mask = context.environment(probeVisibilityMask);
    if (!mask) return content;
    context.observe(*mask);
    const bool hidden = mask->hidden().count(id) != 0;
    mask->acknowledge(id);
    return content.opacity(hidden ? 0 : 1);
  });
}

ui::View probeMaskSentinel(std::shared_ptr<ProbeVisibilityMask> mask) {
  return ui::DynamicView([mask = std::move(mask)](ui::ViewContext& context) -> ui::View {
    context.observe(*mask);
    mask->acknowledge(maskSentinelKey);
    return ui::ColorView(ui::Color::clear());
  });
}

}  // namespace quorbelui::probe
