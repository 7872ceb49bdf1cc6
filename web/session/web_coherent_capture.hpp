#pragma once
// One coherent capture of a session's page: a DOM snapshot of the page and of
// every out-of-process frame target, each with its inline fragments measured,
// assembled and grafted into one tree. Keeps the session's frame sessions and
// its attached frame targets up to date.

#include <chrono>
#include <stop_token>
#include <optional>
#include <string>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "web/devtools/cdp_value.hpp"
#include "web/session/web_session.hpp"
#include "web/snapshot/web_inline_geometry.hpp"

namespace quorbelui::web {

// Frame targets grafted into one capture at most.
inline constexpr std::size_t kMaxGraftedFrameTargets = 256;
// Attempts of one coherent capture when a frame's owner element is missing.
inline constexpr int kCoherentCaptureAttempts = 3;

struct CapturedTree {
  SemanticNode tree;
  // The capture needed more than one attempt.
  bool retried = false;
};

// What one capture attempt read before assembling it: the page's measured
// snapshot and, for each grafted frame target, its measured snapshot, parent
// frame and owner. Equal documents assemble into equal trees.
struct CapturedDocuments {
  struct Graft {
    CDPValue::Object snapshot;
    std::string parentFrame;
    double owner = 0;
    friend bool operator==(const Graft&, const Graft&) = default;
  };
  CDPValue::Object page;
  std::vector<Graft> grafts;
  friend bool operator==(const CapturedDocuments&, const CapturedDocuments&) = default;
};

// One coherent capture, assembled at most once and only when its tree is
// needed: a capture without frame targets is kept as documents until then.
class CoherentCapture {
 public:
  // Documents read for the viewport with the secrets; `tree` when grafting
  // them has assembled it already.
  CoherentCapture(CapturedDocuments documents, Rect viewport, std::vector<std::string> secrets,
                  std::optional<SemanticNode> tree, bool retried);
  // A capture known by its tree alone.
  CoherentCapture(SemanticNode tree, bool retried);
  // A page's documents whose shapes and inline fragments are still to be measured.
  static CoherentCapture withMeasurementsPending(CapturedDocuments documents, Rect viewport,
                                                 std::vector<std::string> secrets, bool retried);

  bool retried() const { return retried_; }
  // The grafted tree with structural paths; the first call assembles it.
  const SemanticNode& tree();
  SemanticNode takeTree() &&;
  // Whether both hold the same documents, which assemble into the same tree.
  bool sameDocumentsAs(const CoherentCapture& other) const;

  // A page captured without frame targets may leave the shapes of its
  // transformed elements and range thumbs and its inline fragments to be
  // measured once it is known to be kept; this measures them in the live
  // page, in a fresh attempt's budget until `deadline`, and assembles the tree
  // with them, so that fragments that no longer fit fail here. A page with
  // more inline elements than one capture measures keeps its documents and
  // leaves the fragments out. Nothing to do for a capture measured already.
  void measureInPage(WebSession& session, std::chrono::steady_clock::time_point deadline, std::stop_token stop);
  bool measurementsPending() const { return pending_; }
  // The tree of a capture whose measurements are pending, measured in the
  // live page now and assembled, the capture itself left as it is; fails as
  // measureInPage does.
  SemanticNode measuredTree(WebSession& session, std::chrono::steady_clock::time_point deadline,
                            std::stop_token stop) const;

 private:
  std::optional<CapturedDocuments> documents_;
  Rect viewport_;
  std::vector<std::string> secrets_;
  std::optional<SemanticNode> tree_;
  bool retried_ = false;
  bool pending_ = false;
};

// When a capture's inline fragments are measured: with its snapshot, or, for
// a page without frame targets, only when the capture is kept, together with
// the shapes of its transformed elements and range thumbs (a settle compares
// the bare snapshots: what these measure is laid out in them already); or
// never, the inline elements marked unmeasured.
enum class InlineMeasurement { withSnapshot, whenKept, leftOut };

// Retries an attempt whose frame owner was missing, up to three attempts. An
// attempt whose inline fragments cannot be measured or no longer fit the
// snapshot is taken again, and then without them; one with more inline
// elements than a capture measures is taken again without them at once.
CapturedTree captureCoherentTree(WebSession& session, std::chrono::steady_clock::time_point deadline,
                                 std::stop_token stop);
// The same, its assembly left to the first use of its tree.
CoherentCapture captureCoherentDocuments(WebSession& session, std::chrono::steady_clock::time_point deadline,
                                         std::stop_token stop,
                                         InlineMeasurement measurement = InlineMeasurement::withSnapshot);

// One attempt with one budget: the grafted tree with structural paths.
SemanticNode captureDocuments(WebSession& session, WebInlineGeometry::Budget& budget, std::stop_token stop);

// What a document snapshot is taken with: the page's shapes (its transformed
// elements and range thumbs) and every document's inline fragments, the
// shapes alone, or nothing but the snapshot.
enum class SnapshotMeasurement { everything, shapes, nothing };

// The snapshot of the document served by one DevTools session, measured as asked.
CDPValue::Object captureDocumentSnapshot(WebSession& session, const std::string& sessionID,
                                         WebInlineGeometry::Budget& budget, std::stop_token stop,
                                         SnapshotMeasurement measurement = SnapshotMeasurement::everything);

// The page's snapshot with the shapes of its transformed elements and the thumbs of its range inputs measured, and
// the elements that listen for keys themselves named.
CDPValue::Object measuredShapes(CDPValue::Object snapshot, WebInlineGeometry::Budget& budget,
                                WebInlineGeometry::CommandSender& sender);

}  // namespace quorbelui::web
