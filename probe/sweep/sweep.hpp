#pragma once
// Renders one scenario under each variant of a list, each on its own host and
// virtual clock, judges every rendering with the given rules and collects one
// cell per variant.

#include <memory>
#include <vector>

#include "kernel/lint/lint_rule.hpp"
#include "platform/foundation/main_loop.hpp"
#include "probe/scenario/quorbel_scenario.hpp"
#include "probe/sweep/sweep_report.hpp"

namespace quorbelui::probe {

struct Sweep {
  std::shared_ptr<const QuorbelScenario> scenario;
  std::vector<Variant> variants;

  // The variant matrix under the sweep's name.
  static std::vector<Variant> matrix(std::vector<std::string> locales,
                                     std::vector<platform::ui::ColorScheme> colorSchemes,
                                     std::vector<platform::ui::DynamicTypeSize> dynamicTypeSizes,
                                     std::vector<platform::ui::LayoutDirection> layoutDirections,
                                     std::vector<std::optional<Size>> viewports) {
    return Variant::matrix(std::move(locales), std::move(colorSchemes), std::move(dynamicTypeSizes),
                           std::move(layoutDirections), std::move(viewports));
  }

  // Never throws: a variant whose host cannot give a tree becomes an unmeasured
  // cell carrying the error's description, and the sweep goes on. Only the
  // given rules run; `deadlineSeconds` goes to every host.
  SweepReport run(const LintRuleList& rules, double deadlineSeconds, bool includeTrees,
                  foundation::MainLoop& loop = foundation::MainLoop::main()) const;
};

}  // namespace quorbelui::probe
