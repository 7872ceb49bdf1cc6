#include "web/devtools/cdp_event_tracking.hpp"

#include <cmath>
#include <limits>

namespace quorbelui::web {
namespace {

constexpr std::string_view kRequestWillBeSent = "Network.requestWillBeSent";
constexpr std::string_view kLoadingFinished = "Network.loadingFinished";
constexpr std::string_view kLoadingFailed = "Network.loadingFailed";
constexpr std::string_view kDocument = "Document";
constexpr std::string_view kWebSocket = "WebSocket";
constexpr std::string_view kEventSource = "EventSource";
constexpr std::string_view kBrowserDownloadWillBegin = "Browser.downloadWillBegin";
constexpr std::string_view kPageDownloadWillBegin = "Page.downloadWillBegin";
constexpr std::string_view kBrowserDownloadProgress = "Browser.downloadProgress";
constexpr std::string_view kPageDownloadProgress = "Page.downloadProgress";
constexpr std::string_view kDialogOpening = "Page.javascriptDialogOpening";
constexpr std::string_view kDialogClosed = "Page.javascriptDialogClosed";
constexpr std::string_view kTargetCrashed = "Inspector.targetCrashed";
constexpr std::string_view kFrameNavigated = "Page.frameNavigated";

// The member when it is a string.
const std::string* stringMember(const CDPValue::Object& params, const std::string& name) {
  auto found = params.find(name);
  return found == params.end() ? nullptr : found->second.get<std::string>();
}

bool stringMemberIs(const CDPValue::Object& params, const std::string& name, std::string_view expected) {
  const std::string* text = stringMember(params, name);
  return text != nullptr && *text == expected;
}

// A byte count from an integer or a finite number: negatives are 0, a
// fraction is dropped, and a number beyond the signed range is the largest count.
std::optional<std::int64_t> byteCount(const CDPValue::Object& params, const std::string& name) {
  auto found = params.find(name);
  if (found == params.end()) return std::nullopt;
  if (const std::int64_t* integer = found->second.get<std::int64_t>()) return std::max<std::int64_t>(*integer, 0);
  const double* number = found->second.get<double>();
  if (number == nullptr || !std::isfinite(*number)) return std::nullopt;
  if (*number <= 0) return 0;
  if (*number >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(*number);
}

}  // namespace

void CDPEventTracking::handle(const CDPEvent& event) {
  handleNetwork(event);
  handleDownload(event);
  handlePage(event);
  dropRequestsOfEarlierDocuments(event);
}

void CDPEventTracking::dropRequestsOfEarlierDocuments(const CDPEvent& event) {
  if (!event.sessionId || !event.method || *event.method != kFrameNavigated || !event.params) return;
  auto found = event.params->find("frame");
  const CDPValue::Object* frame = found == event.params->end() ? nullptr : found->second.get<CDPValue::Object>();
  if (frame == nullptr || frame->contains("parentId")) return;
  const std::string* loader = stringMember(*frame, "loaderId");
  auto open = inFlightNetwork_.find(*event.sessionId);
  if (loader == nullptr || open == inFlightNetwork_.end()) return;
  std::erase_if(open->second, [&](const auto& request) { return request.second != *loader; });
}

void CDPEventTracking::handlePage(const CDPEvent& event) {
  if (!event.method) return;
  const std::string session = event.sessionId.value_or("");
  if (*event.method == kDialogOpening) openDialogs_.insert(session);
  if (*event.method == kDialogClosed) openDialogs_.erase(session);
  if (*event.method == kTargetCrashed) crashed_.insert(session);
}

PageHindrance CDPEventTracking::pageHindrance(const std::string& sessionID) const {
  if (crashed_.contains(sessionID)) return PageHindrance::crashed;
  if (openDialogs_.contains(sessionID)) return PageHindrance::dialog;
  return PageHindrance::none;
}

void CDPEventTracking::handleNetwork(const CDPEvent& event) {
  if (!event.sessionId || !event.method || !event.params || event.params->empty()) return;
  const CDPValue::Object& params = *event.params;
  const std::string* requestID = stringMember(params, "requestId");
  if (requestID == nullptr) return;
  const std::string& session = *event.sessionId;
  if (*event.method == kRequestWillBeSent) {
    if (stringMemberIs(params, "type", kDocument)) {
      auto root = networkRootFrames_.find(session);
      const std::string* frame = stringMember(params, "frameId");
      if (root != networkRootFrames_.end() && frame != nullptr && *frame != root->second) return;
    }
    if (stringMemberIs(params, "type", kWebSocket) || stringMemberIs(params, "type", kEventSource)) return;
    // A request of no document (a worker's own script): its end is reported to the worker, not here.
    const std::string* loader = stringMember(params, "loaderId");
    if (loader != nullptr && loader->empty()) return;
    inFlightNetwork_[session].insert_or_assign(*requestID, loader ? *loader : std::string());
  } else if (*event.method == kLoadingFinished || *event.method == kLoadingFailed) {
    auto open = inFlightNetwork_.find(session);
    if (open != inFlightNetwork_.end()) open->second.erase(*requestID);
  }
}

void CDPEventTracking::handleDownload(const CDPEvent& event) {
  if (!event.method || !event.params || event.params->empty()) return;
  const CDPValue::Object& params = *event.params;
  const std::string* guid = stringMember(params, "guid");
  if (guid == nullptr || guid->empty()) return;
  const std::string& method = *event.method;
  if (method == kBrowserDownloadWillBegin || method == kPageDownloadWillBegin) {
    DownloadEvent record = DownloadEvent::fresh(*guid);
    if (const std::string* name = stringMember(params, "suggestedFilename")) record.suggestedFilename = *name;
    downloads_.insert_or_assign(*guid, std::move(record));
  } else if (method == kBrowserDownloadProgress || method == kPageDownloadProgress) {
    auto stored = downloads_.find(*guid);
    DownloadEvent record = stored != downloads_.end() ? stored->second : DownloadEvent::fresh(*guid);
    if (const std::string* state = stringMember(params, "state")) record.state = *state;
    if (auto received = byteCount(params, "receivedBytes")) record.receivedBytes = *received;
    if (auto total = byteCount(params, "totalBytes")) record.totalBytes = *total;
    downloads_.insert_or_assign(*guid, std::move(record));
  }
}

void CDPEventTracking::setNetworkRootFrame(const std::string& frameID, const std::string& sessionID) {
  networkRootFrames_.insert_or_assign(sessionID, frameID);
}

std::size_t CDPEventTracking::pendingNetworkRequests(const std::string& sessionID) const {
  auto open = inFlightNetwork_.find(sessionID);
  return open == inFlightNetwork_.end() ? 0 : open->second.size();
}

}  // namespace quorbelui::web
