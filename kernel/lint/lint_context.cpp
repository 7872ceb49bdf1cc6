#include "kernel/lint/lint_context.hpp"

#include "platform/foundation/unicode.hpp"

namespace quorbelui {
namespace {

// Tab and the space separators (category Zs); line breaks are not trimmed.
bool isTrimmedSpace(char32_t codePoint) { return codePoint == U'\t' || foundation::isSpaceSeparator(codePoint); }

std::u32string_view trimmed(std::u32string_view piece) {
  while (!piece.empty() && isTrimmedSpace(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && isTrimmedSpace(piece.back())) piece.remove_suffix(1);
  return piece;
}

bool listNamesRule(std::string_view list, std::string_view rule) {
  std::vector<char32_t> points = foundation::codePoints(list);
  std::u32string_view rest(points.data(), points.size());
  while (true) {
    std::size_t comma = rest.find(U',');
    std::u32string_view piece = trimmed(rest.substr(0, comma));
    if (!piece.empty()) {
      std::string text;
      for (char32_t point : piece) foundation::appendUtf8(text, point);
      if (text == rule || text == LintContext::suppressAllRules) return true;
    }
    if (comma == std::u32string_view::npos) return false;
    rest.remove_prefix(comma + 1);
  }
}

LintContext preset(Rect viewport, std::string scenario, Size minimumTapTarget) {
  LintContext context;
  context.scenario = std::move(scenario);
  context.viewport = viewport;
  context.minimumTapTarget = minimumTapTarget;
  return context;
}

}  // namespace

LintContext LintContext::macOS(Rect viewport, std::string scenario) {
  return preset(viewport, std::move(scenario), macOSMinimumTapTarget);
}

LintContext LintContext::touch(Rect viewport, std::string scenario) {
  return preset(viewport, std::move(scenario), touchMinimumTapTarget);
}

Finding::Severity LintContext::severity(std::string_view forRule, Finding::Severity defaultSeverity) const {
  auto it = severityOverrides.find(forRule);
  return it == severityOverrides.end() ? defaultSeverity : it->second;
}

bool LintContext::isSuppressed(std::string_view rule, NodeView on) {
  return isSuppressedBy(rule, on.attribute(suppressionKey));
}

bool LintContext::suppresses(const AttributeValue& value, std::string_view rule) {
  if (auto flag = value.boolValue()) return *flag;
  if (const std::string* list = value.stringIf()) return listNamesRule(*list, rule);
  return false;
}

std::optional<Finding> LintContext::makeFinding(std::string_view rule, NodeView node, std::string message,
                                                std::optional<foundation::SharedText> suggestion,
                                                Finding::Severity defaultSeverity) const {
  if (isSuppressed(rule, node)) return std::nullopt;
  return Finding{std::string(rule), severity(rule, defaultSeverity), std::string(findingName(node)), std::move(message),
                 std::move(suggestion)};
}

std::optional<Finding> LintContext::makeFinding(std::string_view rule, const FlatTree& tree, FlatTree::Index at,
                                                std::string message, std::optional<foundation::SharedText> suggestion,
                                                Finding::Severity defaultSeverity) const {
  if (isSuppressedBy(rule, tree.attribute(at, AttributeKey::quorbelSuppress))) return std::nullopt;
  return Finding{std::string(rule), severity(rule, defaultSeverity), std::string(tree.findingName(at)),
                 std::move(message), std::move(suggestion)};
}

namespace {

// The finding built in place at the end of the list: it is neither moved nor
// copied on its way into it, and its rule and node are written straight into
// its own strings.
void emplaceFinding(std::vector<Finding>& findings, std::string_view rule, Finding::Severity severity,
                    std::string_view nodeID, std::string&& message,
                    std::optional<foundation::SharedText>&& suggestion) {
  Finding& finding = findings.emplace_back();
  finding.rule.assign(rule);
  finding.severity = severity;
  finding.nodeID.assign(nodeID);
  finding.message = std::move(message);
  finding.suggestion = std::move(suggestion);
}

}  // namespace

void LintContext::appendFinding(std::vector<Finding>& findings, std::string_view rule, NodeView node,
                                std::string message, std::optional<foundation::SharedText> suggestion,
                                Finding::Severity defaultSeverity) const {
  if (isSuppressed(rule, node)) return;
  emplaceFinding(findings, rule, severity(rule, defaultSeverity), findingName(node), std::move(message),
                 std::move(suggestion));
}

void LintContext::appendFinding(std::vector<Finding>& findings, std::string_view rule, const FlatTree& tree,
                                FlatTree::Index at, std::string message,
                                std::optional<foundation::SharedText> suggestion,
                                Finding::Severity defaultSeverity) const {
  if (isSuppressedBy(rule, tree.attribute(at, AttributeKey::quorbelSuppress))) return;
  emplaceFinding(findings, rule, severity(rule, defaultSeverity), tree.findingName(at), std::move(message),
                 std::move(suggestion));
}

const std::string& findingName(const SemanticNode& node) { return node.id.empty() ? node.structuralPath : node.id; }

std::string_view findingName(NodeView node) { return node.id.empty() ? node.structuralPath : node.id; }

}  // namespace quorbelui
