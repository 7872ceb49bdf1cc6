#include "web/session/web_coherent_capture.hpp"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "web/devtools/web_browser_error.hpp"
#include "web/session/unmeasured_inline_geometry.hpp"
#include "web/session/web_operation_cancelled.hpp"
#include "web/session/web_targets.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/snapshot/embedded_geometry.hpp"
#include "web/snapshot/key_listeners.hpp"
#include "web/snapshot/slider_thumbs.hpp"
#include "web/snapshot/transformed_quads.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kNoInventory = "missing frame target inventory";
constexpr const char* kBadRelationship = "invalid frame target relationship";
constexpr const char* kNoAttachment = "cannot attach embedded frame";
constexpr const char* kNoOwner = "embedded frame has no owner element";
constexpr const char* kOwnerAbsent = "embedded frame owner remained absent after 3 coherent capture attempts";
constexpr std::string_view kRootPath = "root";

// A frame's owner element was not in the tree of the same attempt.
struct MissingOwner {};

// The inline measurement's commands, sent on one DevTools session.
class SessionCommandSender final : public WebInlineGeometry::CommandSender {
 public:
  SessionCommandSender(CDPSender& transport, std::string sessionID, std::stop_token stop)
      : transport_(transport), sessionID_(std::move(sessionID)), stop_(std::move(stop)) {}
  CDPValue::Object send(const std::string& method, CDPValue::Object params, std::chrono::nanoseconds timeout,
                        std::stop_token stop) override {
    std::stop_source both;
    std::stop_callback outer(stop_, [&] { both.request_stop(); });
    std::stop_callback inner(stop, [&] { both.request_stop(); });
    return transport_.send(method, params, timeout, sessionID_, both.get_token());
  }
  std::vector<CDPValue::Object> sendAll(std::vector<CDPCommand> commands, std::chrono::nanoseconds timeout) override {
    return transport_.sendAll(commands, timeout, sessionID_, stop_);
  }

 private:
  CDPSender& transport_;
  const std::string sessionID_;
  const std::stop_token stop_;
};

const std::string* stringMemberOf(const CDPValue::Object& object, const std::string& name) {
  const auto found = object.find(name);
  return found == object.end() ? nullptr : found->second.get<std::string>();
}

// The parent frame of a frame target: "parentFrameId", else "parentId".
const std::string* parentFrame(const CDPValue::Object& target) {
  const std::string* frame = stringMemberOf(target, "parentFrameId");
  return frame ? frame : stringMemberOf(target, "parentId");
}

std::deque<CDPValue::Object> frameTargets(const CDPValue::Object& inventory) {
  const auto found = inventory.find("targetInfos");
  const CDPValue::Array* infos = found == inventory.end() ? nullptr : found->second.get<CDPValue::Array>();
  if (!infos) throw WebBrowserError::invalidCDPResponse(kNoInventory);
  std::deque<CDPValue::Object> pending;
  for (const CDPValue& info : *infos) {
    const CDPValue::Object* target = info.get<CDPValue::Object>();
    const std::string* type = target ? stringMemberOf(*target, "type") : nullptr;
    if (type && *type == "iframe") pending.push_back(*target);
  }
  return pending;
}

double ownerBackendID(const CDPValue::Object& answer) {
  const auto found = answer.find("backendNodeId");
  if (found != answer.end()) {
    if (const auto* integer = found->second.get<std::int64_t>()) return static_cast<double>(*integer);
    if (const auto* number = found->second.get<double>()) return *number;
  }
  throw WebBrowserError::invalidCDPResponse(kNoOwner);
}

// One attempt's walk over the frame targets. The page's tree is assembled
// only when a frame target is to be grafted into it.
class DocumentCapture {
 public:
  DocumentCapture(WebSession& session, WebInlineGeometry::Budget& budget, std::stop_token stop)
      : session_(session), budget_(budget), stop_(std::move(stop)) {}

  CoherentCapture run(bool retried, InlineMeasurement measurement) {
    measured_ = measurement == InlineMeasurement::withSnapshot;
    bool deferred = measurement == InlineMeasurement::whenKept;
    documents_.page = captureDocumentSnapshot(session_, session_.pageSessionID(), budget_, stop_,
                                              deferred ? SnapshotMeasurement::nothing : measuredHere());
    for (const std::string& frame : snapshotFrameIDs(documents_.page)) frames_[frame] = session_.pageSessionID();
    remote_ = session_.remoteSessions();

    std::deque<CDPValue::Object> pending = frameTargets(send("Target.getTargets", {}, std::nullopt));
    // Grafting assembles the page's tree, which needs its measurements now.
    if (deferred && !pending.empty()) {
      SessionCommandSender sender(session_.transport(), session_.pageSessionID(), stop_);
      documents_.page = measuredShapes(std::move(documents_.page), budget_, sender);
      documents_.page = WebInlineGeometry::measure(std::move(documents_.page), session_.viewport(), budget_, sender);
      deferred = false;
    }
    for (std::size_t grafted = 0; grafted < kMaxGraftedFrameTargets; ++grafted) {
      auto next = std::find_if(pending.begin(), pending.end(), [&](const CDPValue::Object& target) {
        return known(stringMemberOf(target, "parentFrameId")) || known(stringMemberOf(target, "parentId"));
      });
      if (next == pending.end()) break;
      const CDPValue::Object target = std::move(*next);
      pending.erase(next);
      if (!tree_) tree_ = assemble(documents_.page);
      graft(target);
    }

    std::map<std::string, std::string> kept;
    for (const auto& [target, sessionID] : remote_)
      if (seen_.contains(target)) kept.emplace(target, sessionID);
    session_.setRemoteSessions(std::move(kept));
    session_.setFrameSessions(frames_);
    if (tree_) DOMSnapshotAssembly::assignStructuralPaths(*tree_, kRootPath);
    if (measurement == InlineMeasurement::leftOut) {
      CoherentCapture unmeasured(std::move(documents_), session_.viewport(), session_.secrets(), std::move(tree_),
                                 retried);
      return CoherentCapture(withInlineGeometryLeftOut(std::move(unmeasured).takeTree()), retried);
    }
    if (deferred)
      return CoherentCapture::withMeasurementsPending(std::move(documents_), session_.viewport(), session_.secrets(),
                                                      retried);
    return CoherentCapture(std::move(documents_), session_.viewport(), session_.secrets(), std::move(tree_), retried);
  }

 private:
  bool known(const std::string* frame) const { return frame && frames_.contains(*frame); }
  SnapshotMeasurement measuredHere() const {
    return measured_ ? SnapshotMeasurement::everything : SnapshotMeasurement::shapes;
  }

  CDPValue::Object send(const std::string& method, const CDPValue::Object& params,
                        const std::optional<std::string>& sessionID) {
    return session_.transport().send(method, params, budget_.requestTimeout(), sessionID, stop_);
  }

  SemanticNode assemble(const CDPValue::Object& snapshot) const {
    return DOMSnapshotAssembly::assemble(snapshot, session_.viewport(), session_.secrets());
  }

  // The DevTools session of a frame target: the kept one, else a new
  // attachment, entered among the remote sessions as soon as it exists so
  // that a failure while enabling its domains cannot lose it.
  std::string frameSession(const std::string& targetID) {
    seen_.insert(targetID);
    if (const auto kept = remote_.find(targetID); kept != remote_.end()) return kept->second;
    const CDPValue::Object attached =
        send("Target.attachToTarget", {{"targetId", targetID}, {"flatten", true}}, std::nullopt);
    const std::string* sessionID = stringMemberOf(attached, "sessionId");
    if (!sessionID) throw WebBrowserError::invalidCDPResponse(kNoAttachment);
    remote_[targetID] = *sessionID;
    session_.setRemoteSessions(remote_);
    send("Page.enable", {}, *sessionID);
    session_.transport().setNetworkRootFrame(targetID, *sessionID);
    send("Network.enable", {}, *sessionID);
    return *sessionID;
  }

  void graft(const CDPValue::Object& target) {
    const std::string* targetID = stringMemberOf(target, "targetId");
    const std::string* parent = parentFrame(target);
    if (!targetID || !parent || !frames_.contains(*parent)) throw WebBrowserError::invalidCDPResponse(kBadRelationship);
    const std::string parentSession = frames_.at(*parent);
    const std::string sessionID = frameSession(*targetID);

    CDPValue::Object snapshot = captureDocumentSnapshot(session_, sessionID, budget_, stop_, measuredHere());
    const SemanticNode frameTree = assemble(snapshot);
    const double owner = ownerBackendID(send("DOM.getFrameOwner", {{"frameId", *targetID}}, parentSession));
    GraftResult result = graftEmbeddedDocument(frameTree.children, *parent, std::move(*tree_), owner);
    if (!result.found) throw MissingOwner{};
    tree_ = std::move(result.tree);
    for (const std::string& frame : snapshotFrameIDs(snapshot)) frames_[frame] = sessionID;
    documents_.grafts.push_back({std::move(snapshot), *parent, owner});
  }

  WebSession& session_;
  WebInlineGeometry::Budget& budget_;
  const std::stop_token stop_;
  CapturedDocuments documents_;
  std::optional<SemanticNode> tree_;
  std::map<std::string, std::string> frames_;
  std::map<std::string, std::string> remote_;
  std::set<std::string> seen_;
  bool measured_ = true;
};

}  // namespace

CoherentCapture::CoherentCapture(CapturedDocuments documents, Rect viewport, std::vector<std::string> secrets,
                                 std::optional<SemanticNode> tree, bool retried)
    : documents_(std::move(documents)),
      viewport_(viewport),
      secrets_(std::move(secrets)),
      tree_(std::move(tree)),
      retried_(retried) {}

CoherentCapture::CoherentCapture(SemanticNode tree, bool retried) : tree_(std::move(tree)), retried_(retried) {}

CoherentCapture CoherentCapture::withMeasurementsPending(CapturedDocuments documents, Rect viewport,
                                                         std::vector<std::string> secrets, bool retried) {
  CoherentCapture capture(std::move(documents), viewport, std::move(secrets), std::nullopt, retried);
  capture.pending_ = true;
  return capture;
}

namespace {

// The tree of the page's snapshot measured in the live page, in a fresh attempt's budget until `deadline`: the
// measurements are added to `page`. A page with more inline elements than one capture measures is assembled
// without its fragments.
SemanticNode measuredPageTree(CDPValue::Object& page, const Rect& viewport, const std::vector<std::string>& secrets,
                              WebSession& session, std::chrono::steady_clock::time_point deadline,
                              std::stop_token stop) {
  WebInlineGeometry::Budget budget;
  budget.deadline = deadline;
  SessionCommandSender sender(session.transport(), session.pageSessionID(), std::move(stop));
  page = measuredShapes(std::move(page), budget, sender);
  try {
    page = WebInlineGeometry::measure(std::move(page), session.viewport(), budget, sender);
  } catch (const WebBrowserError& error) {
    if (!exceedsInlineElementLimit(error)) throw;
    return withInlineGeometryLeftOut(DOMSnapshotAssembly::assemble(page, viewport, secrets));
  }
  return DOMSnapshotAssembly::assemble(page, viewport, secrets);
}

}  // namespace

void CoherentCapture::measureInPage(WebSession& session, std::chrono::steady_clock::time_point deadline,
                                    std::stop_token stop) {
  if (!pending_) return;
  tree_ = measuredPageTree(documents_->page, viewport_, secrets_, session, deadline, std::move(stop));
  pending_ = false;
}

SemanticNode CoherentCapture::measuredTree(WebSession& session, std::chrono::steady_clock::time_point deadline,
                                           std::stop_token stop) const {
  CDPValue::Object page = documents_->page;
  return measuredPageTree(page, viewport_, secrets_, session, deadline, std::move(stop));
}

const SemanticNode& CoherentCapture::tree() {
  // Without a tree the documents hold the page alone: its assembly has its paths from the root.
  if (!tree_) tree_ = DOMSnapshotAssembly::assemble(documents_->page, viewport_, secrets_);
  return *tree_;
}

SemanticNode CoherentCapture::takeTree() && {
  tree();
  return std::move(*tree_);
}

bool CoherentCapture::sameDocumentsAs(const CoherentCapture& other) const {
  return documents_ && other.documents_ && *documents_ == *other.documents_;
}

CDPValue::Object measuredShapes(CDPValue::Object snapshot, WebInlineGeometry::Budget& budget,
                                WebInlineGeometry::CommandSender& sender) {
  snapshot = TransformedQuads::measure(std::move(snapshot), budget, sender);
  snapshot = SliderThumbs::measure(std::move(snapshot), budget, sender);
  return KeyListeners::measure(std::move(snapshot), budget, sender);
}

CDPValue::Object captureDocumentSnapshot(WebSession& session, const std::string& sessionID,
                                         WebInlineGeometry::Budget& budget, std::stop_token stop,
                                         SnapshotMeasurement measurement) {
  CDPValue::Array styles;
  for (std::string_view name : DOMSnapshotAssembly::computedStyles) styles.emplace_back(std::string(name));
  CDPValue::Object snapshot = session.transport().send(
      "DOMSnapshot.captureSnapshot",
      {{"computedStyles", std::move(styles)}, {"includePaintOrder", false}, {"includeDOMRects", true}},
      budget.requestTimeout(), sessionID, stop);
  if (measurement == SnapshotMeasurement::nothing) return snapshot;
  SessionCommandSender sender(session.transport(), sessionID, stop);
  // Quads are in the page's viewport: an embedded document's nodes are moved into it later and keep their boxes.
  if (sessionID == session.pageSessionID()) snapshot = measuredShapes(std::move(snapshot), budget, sender);
  if (measurement == SnapshotMeasurement::shapes) return snapshot;
  return WebInlineGeometry::measure(std::move(snapshot), session.viewport(), budget, sender);
}

SemanticNode captureDocuments(WebSession& session, WebInlineGeometry::Budget& budget, std::stop_token stop) {
  return DocumentCapture(session, budget, std::move(stop)).run(false, InlineMeasurement::withSnapshot).takeTree();
}

CoherentCapture captureCoherentDocuments(WebSession& session, std::chrono::steady_clock::time_point deadline,
                                         std::stop_token stop, InlineMeasurement measurement) {
  bool inlineRetried = false;
  for (int attempt = 0;;) {
    if (stop.stop_requested()) throw WebOperationCancelled::cancelled();
    WebInlineGeometry::Budget budget;
    budget.deadline = deadline;
    try {
      CoherentCapture capture = DocumentCapture(session, budget, stop).run(attempt > 0, measurement);
      // A tree grafted with measured fragments has been assembled; one left to its first use is assembled here,
      // so that fragments that no longer fit fail within the attempt.
      if (measurement == InlineMeasurement::withSnapshot) capture.tree();
      return capture;
    } catch (const MissingOwner&) {
      if (++attempt == kCoherentCaptureAttempts) throw WebBrowserError::invalidCDPResponse(kOwnerAbsent);
    } catch (const WebBrowserError& error) {
      if (measurement == InlineMeasurement::leftOut || !isInlineGeometryFault(error)) throw;
      // Too many inline elements stay too many: the next attempt leaves them out at once.
      if (exceedsInlineElementLimit(error) || std::exchange(inlineRetried, true))
        measurement = InlineMeasurement::leftOut;
    }
  }
}

CapturedTree captureCoherentTree(WebSession& session, std::chrono::steady_clock::time_point deadline,
                                 std::stop_token stop) {
  CoherentCapture capture = captureCoherentDocuments(session, deadline, std::move(stop));
  const bool retried = capture.retried();
  return {std::move(capture).takeTree(), retried};
}

}  // namespace quorbelui::web
