#include "web/session/web_verify.hpp"

#include "web/session/web_outcome.hpp"
#include "web/session/web_targets.hpp"

namespace quorbelui::web {

Quorbel verify(WebSession& session, const std::optional<std::string>& expectText, std::stop_token stop) {
  validateExpectedText(expectText);
  return session.operate(stop, [&] {
    const SemanticNode tree = captureAwaitingText(session, expectText, stop);
    return judgeWithHitTests(session, tree, expectText, stop);
  });
}

}  // namespace quorbelui::web
