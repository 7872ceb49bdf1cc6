#include "web/session/web_act.hpp"

#include <chrono>

#include "kernel/delta/tree_diff.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/session/operation_steps.hpp"
#include "web/session/web_input.hpp"
#include "web/session/web_outcome.hpp"
#include "web/session/web_targets.hpp"
#include "web/snapshot/web_attribute_keys.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kPasswordNeedsCredential = "password fields require a credential reference";
constexpr const char* kNothingToSubmit = "submit requires a button, editable field, or form with a button";

// The secret of a reference from the session's credential environment.
std::string resolveCredential(const WebSession& session, const std::string& reference, std::stop_token stop) {
  return session.credentials().resolve(reference, std::move(stop));
}

const SemanticNode& firstVisibleButton(const SemanticNode& node) {
  for (const SemanticNode* candidate : node.flattened())
    if (candidate->role.kind() == Role::Kind::button && candidate->isVisible != false) return *candidate;
  throw WebBrowserError::invalidWebOperation(kNothingToSubmit);
}

// Delivers the action on nodes resolved in the tree captured before it.
struct Deliver {
  WebSession& session;
  const SemanticNode& before;
  std::stop_token stop;

  const SemanticNode& target(const std::string& nodeID) const { return resolveTargetNode(before, nodeID); }

  void operator()(const ClickAction& action) const { clickNode(session, target(action.nodeID), stop); }
  void operator()(const TypeAction& action) const {
    const SemanticNode& node = target(action.nodeID);
    if (boolAttribute(node, keys::password) == true)
      throw WebBrowserError::invalidWebOperation(kPasswordNeedsCredential);
    typeText(session, action.text, node, stop);
  }
  void operator()(const CredentialAction& action) const {
    const SemanticNode& node = target(action.nodeID);
    typeText(session, resolveCredential(session, action.reference, stop), node, stop);
  }
  void operator()(const KeyAction& action) const {
    if (action.nodeID) focusNode(session, target(*action.nodeID), stop);
    pressKey(session, action.key, action.modifiers, stop);
  }
  void operator()(const SubmitAction& action) const {
    const SemanticNode& node = target(action.nodeID);
    if (node.role.kind() == Role::Kind::button) {
      clickNode(session, node, stop);
    } else if (node.role.kind() == Role::Kind::textField) {
      focusNode(session, node, stop);
      pressKey(session, "Enter", {}, stop);
    } else {
      clickNode(session, firstVisibleButton(node), stop);
    }
  }
};

}  // namespace

Quorbel act(WebSession& session, const WebAction& action, const std::optional<std::string>& expectText,
            std::stop_token stop) {
  validateExpectedText(expectText);
  return session.operate(stop, [&] {
    const SemanticNode before = capturePage(session, stop);
    std::visit(Deliver{session, before, stop}, action);
    SemanticNode after = captureAwaitingText(session, expectText, stop);
    Quorbel judged = judgeWithHitTests(session, after, expectText, stop);
    // The tree before and the expected text as they show with what was typed.
    const std::vector<std::string> secrets = session.secrets();
    const SemanticNode shownBefore = redactTree(before, secrets);
    const std::optional<std::string> shown = expectedAsShown(session, expectText);
    const bool preHeld = shown && treeContainsVisibleText(*shown, shownBefore);
    std::vector<Finding> outcome = redactFindings(outcomeFindings(shown, preHeld, after.id), secrets);
    if (!outcome.empty()) {
      std::vector<Finding> findings = std::move(judged.findings);
      findings.insert(findings.end(), std::make_move_iterator(outcome.begin()), std::make_move_iterator(outcome.end()));
      judged = Quorbel(judged.scenario, std::move(findings), std::chrono::system_clock::now(), after, std::nullopt,
                       judged.timing);
    }
    judged.delta = TreeDiff::compute(shownBefore, after);
    return judged;
  });
}

}  // namespace quorbelui::web
