#pragma once
// The one way a session observes its page: coherent captures until the page
// has loaded, its network is quiet and three captures in a row are identical,
// then the page's URL is recorded and its motion state stamped on the root.

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "kernel/tree/semantic_node.hpp"
#include "web/session/web_coherent_capture.hpp"
#include "web/session/web_session.hpp"

namespace quorbelui::web {

// The settling state of one settle wait.
struct CaptureStability {
  std::optional<CoherentCapture> previous;
  int stable = 0;
  // The last capture recorded held the same documents as the one before it.
  bool documentsRepeated = false;

  // True when this capture is the third identical one in a row; a capture
  // that needed a retry starts a new run. Captures whose documents are equal
  // are identical without being assembled.
  bool record(CoherentCapture capture);
  void reset() { *this = {}; }
};

struct MotionSample {
  bool reducedMatch = false;
  std::int64_t runningAnimations = 0;
};

// The settled tree with the motion attributes on its root. Fails after
// 10 × scale seconds with the settle text.
SemanticNode captureTree(WebSession& session, std::stop_token stop);

// The page's motion state; on any failure the requested reduced motion and
// no running animation.
MotionSample sampleMotion(WebSession& session, std::stop_token stop);

// "page did not finish loading and settle within <%g> seconds".
std::string settleTimeoutText(double seconds);

}  // namespace quorbelui::web
