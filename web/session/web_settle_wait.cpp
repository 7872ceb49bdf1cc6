#include "web/session/web_settle_wait.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <utility>

#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/number_text.hpp"
#include "platform/foundation/url_text.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/session/infinite_motion.hpp"
#include "web/session/operation_steps.hpp"
#include "web/session/unmeasured_inline_geometry.hpp"
#include "web/session/web_operation_cancelled.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kSettleText = "page did not finish loading and settle within ";
constexpr const char* kReadiness =
    "document.readyState === 'complete' && (!document.fonts || document.fonts.status === 'loaded')";
constexpr const char* kMotionProbe =
    "JSON.stringify({reducedMatch: typeof window.matchMedia === 'function' ? "
    "window.matchMedia('(prefers-reduced-motion: reduce)').matches === true : false, "
    "runningAnimations: typeof document.getAnimations === 'function' ? "
    "document.getAnimations().filter(a => a.playState === 'running').length : 0})";
constexpr double kSettleSeconds = 10;
constexpr auto kWebSettleWaitPollInterval = std::chrono::milliseconds(100);

CDPValue::Object sendOnPage(WebSession& session, const std::string& method, const CDPValue::Object& params,
                            std::stop_token stop) {
  return sendSessionCommand(session, method, params, session.pageSessionID(), stop);
}

// The "value" of the "result" object of a "Runtime.evaluate" answer.
const CDPValue* evaluatedValue(const CDPValue::Object& answer) {
  const auto found = answer.find("result");
  const CDPValue::Object* result = found == answer.end() ? nullptr : found->second.get<CDPValue::Object>();
  if (!result) return nullptr;
  const auto value = result->find("value");
  return value == result->end() ? nullptr : &value->second;
}

bool pageReady(WebSession& session, std::stop_token stop) {
  const CDPValue::Object answer =
      sendOnPage(session, "Runtime.evaluate", {{"expression", kReadiness}, {"returnByValue", true}}, stop);
  const CDPValue* value = evaluatedValue(answer);
  const bool* ready = value ? value->get<bool>() : nullptr;
  return ready && *ready;
}

bool framesQuiet(WebSession& session) {
  std::set<std::string> sessions;
  for (const auto& [frame, sessionID] : session.frameSessions()) sessions.insert(sessionID);
  for (const std::string& sessionID : sessions)
    if (session.transport().pendingNetworkRequests(sessionID) > 0) return false;
  return true;
}

void recordMainFrameURL(WebSession& session, std::stop_token stop) {
  const CDPValue::Object answer = sendOnPage(session, "Page.getFrameTree", {}, stop);
  const CDPValue* tree = answer.contains("frameTree") ? &answer.at("frameTree") : nullptr;
  const CDPValue* frame = tree ? tree->member("frame") : nullptr;
  const CDPValue* url = frame ? frame->member("url") : nullptr;
  const std::string* text = url ? url->get<std::string>() : nullptr;
  if (text && foundation::urlWithoutCredentialsQueryOrFragment(*text)) session.setCurrentURL(*text);
}

std::optional<MotionSample> decodeMotion(const std::string& text) {
  try {
    const foundation::JsonDocument document = foundation::parseJson(foundation::JsonText(std::string_view(text)));
    const CDPValue::Object object = readCDPObject(document.root(), {});
    const CDPValue* reduced = object.contains("reducedMatch") ? &object.at("reducedMatch") : nullptr;
    const CDPValue* running = object.contains("runningAnimations") ? &object.at("runningAnimations") : nullptr;
    const bool* match = reduced ? reduced->get<bool>() : nullptr;
    if (!match || !running) return std::nullopt;
    if (const std::int64_t* count = running->get<std::int64_t>()) return MotionSample{*match, *count};
    const double* number = running->get<double>();
    if (!number || std::trunc(*number) != *number) return std::nullopt;
    return MotionSample{*match, static_cast<std::int64_t>(*number)};
  } catch (...) {
    return std::nullopt;
  }
}

// What `step` returns; a command of it that ran into the settle deadline
// fails with the settle text, since the deadline, not the command, ran out.
template <typename Step>
auto beforeSettleDeadline(std::chrono::steady_clock::time_point deadline, double limit, Step step) {
  try {
    return step();
  } catch (const WebBrowserError& error) {
    const bool timedOut = error.errorCase() == WebBrowserError::Case::cdpRequestTimedOut ||
                          (error.errorCase() == WebBrowserError::Case::invalidCDPResponse &&
                           error.message() == WebInlineGeometry::deadlineExceeded);
    if (timedOut && std::chrono::steady_clock::now() >= deadline)
      throw WebBrowserError::invalidWebOperation(settleTimeoutText(limit));
    throw;
  }
}

// The capture's tree measured now; none when its inline elements moved.
std::optional<SemanticNode> treeMeasuredAhead(WebSession& session, const CoherentCapture& capture,
                                              std::chrono::steady_clock::time_point deadline, std::stop_token stop) {
  try {
    return capture.measuredTree(session, deadline, std::move(stop));
  } catch (const WebBrowserError& error) {
    if (!isInlineGeometryFault(error)) throw;
    return std::nullopt;
  }
}

}  // namespace

bool CaptureStability::record(CoherentCapture capture) {
  if (capture.retried()) reset();
  documentsRepeated = previous && previous->sameDocumentsAs(capture);
  const bool same = documentsRepeated || (previous && previous->tree() == capture.tree());
  stable = same ? stable + 1 : 0;
  previous = std::move(capture);
  return stable >= 2;
}

std::string settleTimeoutText(double seconds) { return kSettleText + foundation::formatNumber(seconds) + " seconds"; }

MotionSample sampleMotion(WebSession& session, std::stop_token stop) {
  try {
    const CDPValue::Object answer =
        sendOnPage(session, "Runtime.evaluate", {{"expression", kMotionProbe}, {"returnByValue", true}}, stop);
    const CDPValue* value = evaluatedValue(answer);
    const std::string* text = value ? value->get<std::string>() : nullptr;
    if (text)
      if (std::optional<MotionSample> sample = decodeMotion(*text)) return *sample;
  } catch (...) {
  }
  return {session.reduceMotionRequested(), 0};
}

SemanticNode captureTree(WebSession& session, std::stop_token stop) {
  const double limit = kSettleSeconds * session.hooks().timeoutScale;
  const auto deadline = std::chrono::steady_clock::now() + seconds(limit);
  CaptureStability stability;
  // Found once captures differ: elements whose animations never end are left
  // out of the comparison, so that a spinner does not keep the page from settling.
  std::set<std::int64_t> endlessMotion;
  bool compared = false;
  std::optional<SemanticNode> settled;
  // Once two captures agree, the next equal one settles: the wait before it
  // measures and assembles the one kept so far, which that capture then
  // confirms. Done once a settle wait, so that a page still changing costs at
  // most one measurement more, and only when the capture took less than the
  // wait: a page slower to capture is measured once it has settled, so that
  // measuring it does not hold back the capture that settles it.
  std::optional<SemanticNode> ahead;
  bool measuredAhead = false;
  while (!settled) {
    if (std::chrono::steady_clock::now() >= deadline)
      throw WebBrowserError::invalidWebOperation(settleTimeoutText(limit));
    if (stop.stop_requested()) throw WebOperationCancelled::cancelled();
    std::optional<SemanticNode> measuredBefore = std::exchange(ahead, std::nullopt);
    bool measureAhead = false;
    const bool ready = pageReady(session, stop);
    if (ready && session.transport().pendingNetworkRequests(session.pageSessionID()) == 0) {
      // Captures are compared as bare snapshots, before their shapes and
      // inline fragments are measured; only the one kept is measured.
      const auto captureStart = std::chrono::steady_clock::now();
      CoherentCapture capture = beforeSettleDeadline(deadline, limit, [&] {
        return captureCoherentDocuments(session, deadline, stop, InlineMeasurement::whenKept);
      });
      const bool quickCapture = std::chrono::steady_clock::now() - captureStart < kWebSettleWaitPollInterval;
      // A kept page that moves its inline elements before they are measured is captured again, measured
      // with its snapshot, and at last without its inline fragments.
      const auto measure = [&](CoherentCapture& kept) {
        beforeSettleDeadline(deadline, limit, [&] {
          try {
            kept.measureInPage(session, deadline, stop);
          } catch (const WebBrowserError& error) {
            if (!isInlineGeometryFault(error)) throw;
            kept = captureCoherentDocuments(session, deadline, stop, InlineMeasurement::withSnapshot);
          }
          return true;
        });
      };
      if (!framesQuiet(session)) {
        stability.reset();
      } else if (endlessMotion.empty()) {
        if (!stability.record(std::move(capture))) {
          if (stability.stable == 0 && std::exchange(compared, true))
            endlessMotion = infinitelyAnimatedNodes(session, stop);
          measureAhead =
              stability.stable == 1 && !measuredAhead && quickCapture && stability.previous->measurementsPending();
        } else if (measuredBefore && stability.documentsRepeated) {
          settled = std::move(*measuredBefore);
        } else {
          measure(*stability.previous);
          settled = std::move(*stability.previous).takeTree();
        }
      } else {
        // Compared without the endless motion; the tree kept is the whole one.
        measure(capture);
        SemanticNode tree = capture.tree();
        CoherentCapture still(withoutInfiniteMotion(tree, endlessMotion), capture.retried());
        if (stability.record(std::move(still))) settled = std::move(tree);
      }
    } else {
      stability.reset();
    }
    if (settled) break;
    const auto waitStart = std::chrono::steady_clock::now();
    if (measureAhead) {
      measuredAhead = true;
      ahead = beforeSettleDeadline(deadline, limit,
                                   [&] { return treeMeasuredAhead(session, *stability.previous, deadline, stop); });
    }
    const auto waited = std::chrono::steady_clock::now() - waitStart;
    pauseOperation(
        kWebSettleWaitPollInterval - std::min<std::chrono::steady_clock::duration>(waited, kWebSettleWaitPollInterval),
        stop);
  }
  recordMainFrameURL(session, stop);
  const MotionSample motion = sampleMotion(session, stop);
  // What moves without end is marked, so that the rules do not take one moment of it for its layout.
  if (motion.runningAnimations > 0)
    settled = withEndlessMotion(std::move(*settled), infinitelyAnimatedNodes(session, stop, EndlessAnimations::moving));
  return DOMSnapshotAssembly::annotateMotionTelemetry(std::move(*settled), session.reduceMotionRequested(),
                                                      motion.reducedMatch, motion.runningAnimations);
}

}  // namespace quorbelui::web
