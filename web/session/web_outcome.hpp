#pragma once
// What a session makes of a capture before it reports it: a capture that
// waits for an expected text, hit tests that settle the paint the web rules
// could not confirm, the judgement of the tree into a quorbel, and the
// removal of every typed value from a tree and from findings.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "web/devtools/cdp_value.hpp"
#include "web/rules/cover_confirmation.hpp"
#include "web/session/web_session.hpp"

namespace quorbelui::web {

// The work budget of every web rule run of a session.
inline constexpr std::int64_t kSessionWorkBudget = 2'000'000;
// Hit tests of one annotation at most, failed ones included.
inline constexpr std::size_t kMaxHitTests = 24;
// Hit tests that confirm overlaps, at most, for one judgement of a page.
inline constexpr std::size_t kMaxCoverProbes = 24;

// "web/" followed by the profile name.
std::string webScenario(const std::string& profile);

// The expected text as the session's trees show it: cleaned of the session's
// secrets and of the private parts of URLs, so that a text holding a typed
// value ("Saved Ada" after typing "Ada") matches the redacted tree.
std::optional<std::string> expectedAsShown(const WebSession& session, const std::optional<std::string>& expected);

// One capture; with an expected text (compared as shown), captures every
// 100 ms until the text is visible or 10 × scale seconds have passed since the first capture, and
// returns the latest tree either way.
SemanticNode captureAwaitingText(WebSession& session, const std::optional<std::string>& expected, std::stop_token stop);

// The tree with "web.hitTestMeasured" and "web.hitTestOccluded" on the nodes
// whose paint the web rules left unverified and whose centre a hit test in
// the page could judge. Never fails.
SemanticNode annotateHitTests(WebSession& session, const SemanticNode& tree, std::stop_token stop);

// The ids (paths for nodes without an id) that a web rule run of the tree
// reports as "web-paint-unverified"; none when the run fails.
std::set<std::string> paintUnverifiedNodes(const WebSession& session, const SemanticNode& tree);

// Probes the centres of the named nodes, at most 24, in pre-order; the
// annotated copy, or the tree itself when no probe named an element. Texts are
// not probed: the page answers at a text with the text's element.
SemanticNode probeHitTests(WebSession& session, const SemanticNode& tree, const std::set<std::string>& nodes,
                           std::stop_token stop);

// What the page's element at a candidate's centre says of it: nothing when
// the hit names no element or frame, or is the owner of a frame above the
// candidate (the page cannot see into that frame); otherwise whether the
// element lies outside the candidate's subtree.
std::optional<bool> hitOcclusion(const SemanticNode& tree, const SemanticNode& candidate, const CDPValue::Object& hit);

// What the browser answers to the rules' probes of overlapping pairs: per pair, whether at some sample point the
// covering element lies over the covered one. At most 24 hit tests, in order; a pair once confirmed is not probed
// again, and an unanswered probe leaves its pair without an answer.
WebLint::CoverEvidence coverEvidence(WebSession& session, const SemanticNode& tree,
                                     const std::vector<WebLint::CoverProbe>& probes, std::stop_token stop);

// Whether the hit names the covering element (true) or the covered one (false), each with its subtree (the inner
// one first when one holds the other); nothing when it names neither. A text node is given as the element that
// holds it.
std::optional<bool> coverAnswer(const SemanticNode& covered, const SemanticNode& covering, const CDPValue::Object& hit);

// The web rules' quorbel of the tree with the typed values taken out of its
// findings; a failing quorbel with "web-expectation" last when the expected
// text (compared as shown) is not visible.
Quorbel judgeCapture(const WebSession& session, const SemanticNode& tree, const std::optional<std::string>& expected);

// What verify, act and upload report of the page as captured: the web rules run once over the tree, and again over
// the tree annotated with hit tests and with the measured glyphs of the texts whose overlap the first run could only
// report from boxes, with the browser's answers on the overlaps that would be errors, when the first run left paint
// unverified or asked for such answers or glyphs and the page gave some.
Quorbel judgeWithHitTests(WebSession& session, const SemanticNode& tree, const std::optional<std::string>& expected,
                          std::stop_token stop);

// A copy whose texts and string attributes are cleaned of the secrets and
// of the private parts of URLs.
SemanticNode redactTree(const SemanticNode& tree, const std::vector<std::string>& secrets);

// Findings whose messages and suggestions are cleaned the same way.
std::vector<Finding> redactFindings(std::vector<Finding> findings, const std::vector<std::string>& secrets);

}  // namespace quorbelui::web
