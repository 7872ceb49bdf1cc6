#include "kernel/rules/finding_cap.hpp"

#include <string>

#include "kernel/lint/message_template.hpp"

namespace quorbelui {
namespace {

namespace finding_cap_texts {
constexpr std::string_view kOneLeftOut =
    "1 more finding of this rule was left out after the first {limit} — fix the listed ones or judge a smaller part "
    "of the tree to see it";
constexpr std::string_view kManyLeftOut =
    "{count} more findings of this rule were left out after the first {limit} — fix the listed ones or judge a "
    "smaller part of the tree to see them";
}  // namespace finding_cap_texts

}  // namespace

void FindingCap::record(std::size_t listed, std::uint64_t found) {
  listed_ += listed;
  omitted_ += found - listed;
}

void FindingCap::close(std::string_view rule, Finding::Severity defaultSeverity, NodeView root,
                       const LintContext& context, std::vector<Finding>& findings) const {
  if (omitted_ == 0) return;
  std::string count = std::to_string(omitted_);
  std::string cap = std::to_string(limit);
  std::string message = fillTemplate(omitted_ == 1 ? finding_cap_texts::kOneLeftOut : finding_cap_texts::kManyLeftOut,
                                     {{"count", count}, {"limit", cap}});
  findings.push_back(Finding{std::string(rule), context.severity(rule, defaultSeverity), std::string(findingName(root)),
                             std::move(message), std::nullopt});
}

}  // namespace quorbelui
