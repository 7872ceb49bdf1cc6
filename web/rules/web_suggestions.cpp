#include "web/rules/web_suggestions.hpp"

#include <string>
#include <string_view>

#include "kernel/lint/rule_engine.hpp"
#include "kernel/rules/excessive_wrap_rule.hpp"
#include "kernel/rules/tap_target_rule.hpp"
#include "kernel/rules/truncation_rule.hpp"
#include "kernel/rules/zero_size_rule.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui::web::WebLint {
namespace {

constexpr std::string_view kTapTargetLead = "Make the control at least ";
constexpr std::string_view kTapTargetTail = " pt with min-width and min-height, or padding.";
constexpr std::string_view kZeroSize =
    "Give the element a width and height, or hide it with display: none while it has nothing to show.";
constexpr std::string_view kTruncation =
    "Give the text the room it needs: let it wrap, or widen its box, raise its height or its -webkit-line-clamp.";
constexpr std::string_view kExcessiveWrap = "Widen the text's box or shorten the text, or accept the wrap.";
constexpr std::string_view kVacuous =
    "Verify a page that shows its content as elements (text, controls, images or named drawings); a page that is "
    "empty, hidden or drawn only on a canvas gives the rules nothing to judge.";

}  // namespace

std::vector<Finding> withWebSuggestions(std::vector<Finding> findings, const LintContext& context) {
  for (Finding& finding : findings) {
    if (!finding.suggestion) continue;
    if (finding.rule == TapTargetRule::id)
      finding.suggestion = std::string(kTapTargetLead) + foundation::formatNumber(context.minimumTapTarget.width) +
                           " x " + foundation::formatNumber(context.minimumTapTarget.height) +
                           std::string(kTapTargetTail);
    else if (finding.rule == ZeroSizeRule::id)
      finding.suggestion = std::string(kZeroSize);
    else if (finding.rule == TruncationRule::id)
      finding.suggestion = std::string(kTruncation);
    else if (finding.rule == ExcessiveWrapRule::id)
      finding.suggestion = std::string(kExcessiveWrap);
    else if (finding.rule == RuleEngine::vacuousQuorbelRule)
      finding.suggestion = std::string(kVacuous);
  }
  return findings;
}

}  // namespace quorbelui::web::WebLint
