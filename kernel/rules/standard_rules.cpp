#include "kernel/rules/standard_rules.hpp"

#include "kernel/lint/rule_engine.hpp"

#include "kernel/rules/clipped_content_rule.hpp"
#include "kernel/rules/content_overlap_rule.hpp"
#include "kernel/rules/duplicate_probe_id_rule.hpp"
#include "kernel/rules/empty_container_rule.hpp"
#include "kernel/rules/excessive_wrap_rule.hpp"
#include "kernel/rules/inconsistent_spacing_rule.hpp"
#include "kernel/rules/keyboard_focus_order_rule.hpp"
#include "kernel/rules/low_contrast_rule.hpp"
#include "kernel/rules/misalignment_rule.hpp"
#include "kernel/rules/offscreen_rule.hpp"
#include "kernel/rules/reduced_motion_rule.hpp"
#include "kernel/rules/sibling_overlap_rule.hpp"
#include "kernel/rules/tap_target_rule.hpp"
#include "kernel/rules/truncation_rule.hpp"
#include "kernel/rules/zero_size_rule.hpp"

namespace quorbelui {

LintRuleList makeStandardRules() {
  return {
      std::make_shared<DuplicateProbeIDRule>(),    std::make_shared<ZeroSizeRule>(),
      std::make_shared<SiblingOverlapRule>(),      std::make_shared<ContentOverlapRule>(),
      std::make_shared<OffscreenRule>(),           std::make_shared<TruncationRule>(),
      std::make_shared<ExcessiveWrapRule>(),       std::make_shared<TapTargetRule>(),
      std::make_shared<EmptyContainerRule>(),      std::make_shared<MisalignmentRule>(),
      std::make_shared<InconsistentSpacingRule>(), std::make_shared<ClippedContentRule>(),
      std::make_shared<LowContrastRule>(),         std::make_shared<ReducedMotionRule>(),
      std::make_shared<KeyboardFocusOrderRule>(),
  };
}

// Defined beside the list, so that the engine never names a concrete rule.
const LintRuleList& RuleEngine::standardRules() {
  // A function-local static is initialised exactly once, also under concurrent first calls.
  static const LintRuleList rules = makeStandardRules();
  return rules;
}

}  // namespace quorbelui
