#include "probe/modifiers/quorbel_root.hpp"

#include "probe/modifiers/probe_action_key.hpp"
#include "probe/modifiers/probe_mask_gate.hpp"
#include "probe/modifiers/quorbel_probe.hpp"
#include "probe/records/quorbel_probe_key.hpp"
#include "probe/scenario/scenario_state.hpp"

namespace quorbelui::probe {
namespace ui = platform::ui;
namespace {

ui::View viewportReporter() {
  return ui::GeometryReader([](const ui::GeometryProxy& proxy) {
    const ui::Size size = proxy.size();
    return ui::ColorView(ui::Color::clear())
        .preference(QuorbelProbeKey, ProbeSnapshot{Rect{0, 0, size.width, size.height}, {}});
  });
}

}  // namespace

ui::View QuorbelRootModifier::body(const ui::View& content) const {
  return ui::DynamicView([explicitSink = explicitSink_, onTree = onTree_,
                          content](ui::ViewContext& context) -> ui::View {
    std::shared_ptr<QuorbelTreeSink> sink = explicitSink;
    if (!sink) sink = context.state(std::make_shared<QuorbelTreeSink>(std::make_shared<ProbeRecorder>())).value();
    std::shared_ptr<ScenarioState> state = context.environment(quorbelScenarioState);
    return content.environment(probeRecorder, sink->recorder())
        .environment(probeVisibilityMask, sink->visibilityMask())
        .background(viewportReporter())
        .background(probeMaskSentinel(sink->visibilityMask()))
        .coordinateSpace(quorbelRootCoordinateSpace)
        .onPreferenceChange(QuorbelProbeKey,
                            std::function<void(const ProbeSnapshot&)>([sink, onTree](const ProbeSnapshot& snapshot) {
                              if (!sink->receive(snapshot)) return;
                              const std::optional<SemanticNode>& tree = sink->latestTree();
                              if (tree && onTree) onTree(*tree);
                            }))
        .onPreferenceChange(ProbeActionPreferenceKey, std::function<void(const ScenarioState::SiteTokens&)>(
                                                          [state](const ScenarioState::SiteTokens& tokens) {
                                                            if (state) state->reconcileSites(tokens);
                                                          }))
        .onPreferenceChange(ProbeIdViolationKey, std::function<void(const std::vector<std::string>&)>(
                                                     [sink](const std::vector<std::string>& violations) {
                                                       sink->setIdViolations(violations);
                                                     }));
  });
}

}  // namespace quorbelui::probe
