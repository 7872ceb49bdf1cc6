#include "probe/modifiers/quorbel_probe.hpp"

#include "probe/modifiers/probe_action_key.hpp"
#include "probe/modifiers/probe_mask_gate.hpp"
#include "probe/recorder/probe_layout.hpp"
#include "probe/records/quorbel_probe_key.hpp"

namespace quorbelui::probe {
namespace ui = platform::ui;
namespace {

// Reports the record of the view it spans, measured in the root's space.
ui::View recordReporter(ProbeRecord record) {
  return ui::GeometryReader([record = std::move(record)](const ui::GeometryProxy& proxy) {
    const ui::Rect frame = proxy.frame(ui::CoordinateSpace::named(quorbelRootCoordinateSpace));
    ProbeRecord measured = record;
    measured.frame = Rect{frame.x, frame.y, frame.width, frame.height};
    return ui::ColorView(ui::Color::clear())
        .preference(QuorbelProbeKey, ProbeSnapshot{std::nullopt, {std::move(measured)}});
  });
}

// Offers the site to the scenario state and reports its token, one token per view identity.
ui::View actionRegistrar(std::string id, ProbeSiteAction action) {
  return ui::DynamicView([id = std::move(id), action = std::move(action)](ui::ViewContext& context) -> ui::View {
    const std::shared_ptr<ScenarioState::SiteToken> token =
        context.state(std::make_shared<ScenarioState::SiteToken>()).value();
    if (const auto& state = context.environment(quorbelScenarioState)) state->admitSite(id, token, action);
    return ui::ColorView(ui::Color::clear())
        .preference(ProbeActionPreferenceKey, ScenarioState::SiteTokens{{id, {token}}});
  });
}

}  // namespace

ui::View ProbeModifier::body(const ui::View& content) const {
  if (auto violation = ProbeRecord::idViolation(id_)) {
    return content.preference(ProbeIdViolationKey, std::vector<std::string>{std::move(*violation)});
  }
  // Content reduces before its backgrounds: a probe's record follows those of the probes inside it.
  ui::View probed =
      content.modifier(probeLayout(id_)).background(recordReporter(ProbeRecord{id_, role_, {}, text_, attributes_}));
  if (action_) probed = probed.background(actionRegistrar(id_, *action_));
  return probeMaskGate(id_, probed);
}

}  // namespace quorbelui::probe
