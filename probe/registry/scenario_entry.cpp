#include "probe/registry/scenario_entry.hpp"

namespace quorbelui::probe {

ScenarioEntry::ScenarioEntry(std::optional<Size> viewport, std::vector<Expectation> expectations, Make make)
    : name_(make()->name()), viewport_(viewport), expectations_(name_, std::move(expectations)) {
  makeHost_ = [make = std::move(make)](std::optional<Size> size, double deadline, std::optional<Variant> variant,
                                       foundation::MainLoop& loop) {
    return std::make_unique<OracleHost>(make(), size, deadline, SettlePolicy::skipAnimations,
                                        std::make_shared<QuorbelClock>(), std::move(variant), loop);
  };
}

std::unique_ptr<OracleHost> ScenarioEntry::host(std::optional<Size> viewport, double deadline,
                                                std::optional<Variant> variant, foundation::MainLoop& loop) const {
  return makeHost_(viewport ? viewport : viewport_, deadline, std::move(variant), loop);
}

}  // namespace quorbelui::probe
