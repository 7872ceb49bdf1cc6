#include "web/snapshot/web_inline_geometry.hpp"

#include <map>
#include <optional>

#include "platform/foundation/random_id.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/snapshot/snapshot_readers.hpp"
#include "web/snapshot/web_attribute_keys.hpp"
#include "web/web_timeout_scale.hpp"

namespace quorbelui::web::WebInlineGeometry {
namespace {

constexpr std::string_view kInvalidInventory = "inline border geometry: invalid inline document inventory";
constexpr std::string_view kMissingFrameIdentity = "inline border geometry: missing inline document frame identity";
constexpr std::string_view kMissingIsolatedContext = "inline border geometry: missing inline isolated context";
constexpr std::string_view kResolutionFailed = "inline border geometry: inline node resolution failed";
constexpr std::string_view kIncompleteMeasurement = "inline border geometry: incomplete inline border measurement";
constexpr std::string_view kMissingFragments = "inline border geometry: missing inline border fragments";
constexpr std::string_view kFragmentLimit = "inline border geometry: inline fragment limit exceeded";

constexpr std::string_view kFragmentsMember = "quorbelInlineFragments";
constexpr double kBaseRequestSeconds = 5;
constexpr std::chrono::seconds kReleaseTimeout{1};

// Runs in the isolated world: the elements in endless motion (each runs an
// animation of infinite iterations), as a set the measuring function reads.
// It is a call of its own, once per document: reading the animations inside
// the measuring function made every chunk's call tens of milliseconds slower.
constexpr std::string_view kEndlessMotionFunction = R"(function() {
  return new Set(typeof document.getAnimations !== "function" ? [] : document.getAnimations()
    .filter(a => a.playState === "running" && a.effect && a.effect.target instanceof Element &&
                 a.effect.getComputedTiming().iterations === Infinity)
    .map(a => a.effect.target));
})";

// Runs in the isolated world: one row per element, null for non-HTML
// elements, else the element's client rectangles as [x, y, width, height]:
// none for an element that lays out no box of its own (a line-break
// opportunity). The rectangles of an element in endless motion (it or an
// element around it is in the `endless` set) come as {inMotion: rectangles}:
// they are of a later moment than the snapshot.
constexpr std::string_view kMeasuringFunction = R"(function(limit, endless, ...elements) {
  const clientRects = Element.prototype.getClientRects;
  const inMotion = element => {
    for (let at = element; at && endless.size > 0; at = at.parentElement || (at.getRootNode() || {}).host)
      if (endless.has(at)) return true;
    return false;
  };
  let remaining = limit;
  const rows = [];
  for (const element of elements) {
    if (!(element instanceof Element) || !element.isConnected) throw new Error("inline node detached");
    if (!(element instanceof HTMLElement)) { rows.push(null); continue; }
    if (getComputedStyle(element).display !== "inline") throw new Error("inline display changed");
    const rects = clientRects.call(element);
    if (rects.length > remaining) throw new Error("inline fragment limit exceeded");
    remaining -= rects.length;
    const row = [];
    for (const rect of rects) row.push([rect.x, rect.y, rect.width, rect.height]);
    rows.push(inMotion(element) ? {inMotion: row} : row);
  }
  return rows;
})";

std::chrono::nanoseconds seconds(double count) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(count));
}

// The frame id of every candidate's frame with its candidates' backend ids, in candidate order.
std::map<std::string, std::vector<std::int64_t>> candidatesByFrame(const CDPValue::Object& snapshot, Budget& budget) {
  std::vector<DOMSnapshotAssembly::InlineCandidate> candidates = DOMSnapshotAssembly::inlineCandidates(snapshot);
  if (budget.candidates < static_cast<std::int64_t>(candidates.size())) throw snapshotFailure(elementLimitExceeded);
  budget.candidates -= static_cast<std::int64_t>(candidates.size());
  std::map<std::string, std::vector<std::int64_t>> groups;
  for (DOMSnapshotAssembly::InlineCandidate& candidate : candidates)
    groups[std::move(candidate.frame)].push_back(candidate.backendID);
  return groups;
}

std::string documentFrameID(const CDPValue& document, const CDPValue::Array& strings) {
  std::optional<std::int64_t> index = frameIdIndex(document.member("frameId"));
  if (!document.get<CDPValue::Object>() || !index || *index < 0 || *index >= static_cast<std::int64_t>(strings.size()))
    throw snapshotFailure(kMissingFrameIdentity);
  const std::string* frameID = strings[static_cast<std::size_t>(*index)].get<std::string>();
  if (!frameID) throw snapshotFailure(kMissingFrameIdentity);
  return *frameID;
}

}  // namespace

const CDPValue::Array* movingFragments(const CDPValue& row) {
  const CDPValue* fragments = row.get<CDPValue::Object>() ? row.member("inMotion") : nullptr;
  return fragments ? fragments->get<CDPValue::Array>() : nullptr;
}

std::int64_t isolatedContext(const std::string& frameID, const Budget& budget, CommandSender& sender) {
  CDPValue::Object answer =
      sender.send("Page.createIsolatedWorld", {{"frameId", frameID}, {"worldName", std::string(worldName)}},
                  budget.requestTimeout(), std::stop_token());
  auto it = answer.find("executionContextId");
  const std::int64_t* context = it == answer.end() ? nullptr : it->second.get<std::int64_t>();
  if (!context || *context < 1) throw snapshotFailure(kMissingIsolatedContext);
  return *context;
}

namespace {

std::string objectID(const CDPValue::Object& answer) {
  auto it = answer.find("object");
  const CDPValue* id = it == answer.end() ? nullptr : it->second.member("objectId");
  const std::string* text = id ? id->get<std::string>() : nullptr;
  if (!text || text->empty()) throw snapshotFailure(kResolutionFailed);
  return *text;
}

}  // namespace

std::vector<std::string> resolveChunk(const std::vector<std::int64_t>& chunk, std::int64_t context,
                                      const std::string& group, std::chrono::nanoseconds timeout,
                                      CommandSender& sender) {
  std::vector<CDPCommand> commands;
  commands.reserve(chunk.size());
  for (std::int64_t backendID : chunk)
    commands.push_back(
        {"DOM.resolveNode", {{"backendNodeId", backendID}, {"executionContextId", context}, {"objectGroup", group}}});
  std::vector<std::string> objectIDs;
  objectIDs.reserve(chunk.size());
  for (const CDPValue::Object& answer : sender.sendAll(std::move(commands), timeout))
    objectIDs.push_back(objectID(answer));
  return objectIDs;
}

std::optional<CDPValue::Array> callInWorld(std::string_view function, CDPValue::Array arguments, std::int64_t context,
                                           const std::string& group, const Budget& budget, CommandSender& sender) {
  CDPValue::Object answer = sender.send("Runtime.callFunctionOn",
                                        {{"functionDeclaration", std::string(function)},
                                         {"executionContextId", context},
                                         {"arguments", std::move(arguments)},
                                         {"returnByValue", true},
                                         {"objectGroup", group}},
                                        budget.requestTimeout(), std::stop_token());
  auto result = answer.find("result");
  const CDPValue* value = result == answer.end() ? nullptr : result->second.member("value");
  const CDPValue::Array* rows = value ? value->get<CDPValue::Array>() : nullptr;
  if (answer.count("exceptionDetails") || !rows) return std::nullopt;
  return *rows;
}

namespace {

// The remote id of the set of elements in endless motion, kept in the group.
std::string endlessMotion(std::int64_t context, const std::string& group, const Budget& budget,
                          CommandSender& sender) {
  CDPValue::Object answer = sender.send("Runtime.callFunctionOn",
                                        {{"functionDeclaration", std::string(kEndlessMotionFunction)},
                                         {"executionContextId", context},
                                         {"returnByValue", false},
                                         {"objectGroup", group}},
                                        budget.requestTimeout(), std::stop_token());
  auto result = answer.find("result");
  const CDPValue* id = result == answer.end() ? nullptr : result->second.member("objectId");
  const std::string* text = id ? id->get<std::string>() : nullptr;
  if (answer.count("exceptionDetails") || !text || text->empty()) throw snapshotFailure(kIncompleteMeasurement);
  return *text;
}

void measureChunk(const std::vector<std::int64_t>& chunk, std::int64_t context, const std::string& group,
                  const std::string& motion, Budget& budget, CommandSender& sender, CDPValue::Object& collected) {
  std::vector<std::string> objectIDs = resolveChunk(chunk, context, group, budget.requestTimeout(), sender);
  CDPValue::Array arguments{CDPValue::Object{{"value", budget.fragments}}, CDPValue::Object{{"objectId", motion}}};
  for (std::string& id : objectIDs) arguments.emplace_back(CDPValue::Object{{"objectId", std::move(id)}});
  std::optional<CDPValue::Array> rows =
      callInWorld(kMeasuringFunction, std::move(arguments), context, group, budget, sender);
  if (!rows || rows->size() != chunk.size()) throw snapshotFailure(kIncompleteMeasurement);
  for (std::size_t k = 0; k < rows->size(); ++k) {
    const CDPValue& row = (*rows)[k];
    std::string key = std::to_string(chunk[k]);
    if (row.isNull()) {
      collected.insert_or_assign(key, CDPValue());
      continue;
    }
    const CDPValue::Array* fragments = movingFragments(row);
    if (!fragments) fragments = row.get<CDPValue::Array>();
    if (!fragments) throw snapshotFailure(kMissingFragments);
    auto count = static_cast<std::int64_t>(fragments->size());
    if (count > budget.fragments) throw snapshotFailure(kFragmentLimit);
    budget.fragments -= count;
    collected.insert_or_assign(key, row);
  }
}

}  // namespace

void releaseGroup(const std::string& group, CommandSender& sender) {
  sender.send("Runtime.releaseObjectGroup", {{"objectGroup", group}}, kReleaseTimeout, std::stop_token());
}

std::vector<CDPValue::Object> CommandSender::sendAll(std::vector<CDPCommand> commands,
                                                    std::chrono::nanoseconds timeout) {
  std::vector<CDPValue::Object> results;
  results.reserve(commands.size());
  for (CDPCommand& command : commands)
    results.push_back(send(command.method, std::move(command.params), timeout, std::stop_token()));
  return results;
}

std::chrono::nanoseconds Budget::requestTimeout() const {
  std::chrono::nanoseconds left = deadline - std::chrono::steady_clock::now();
  if (left <= std::chrono::nanoseconds::zero()) throw snapshotFailure(deadlineExceeded);
  return std::min(left, seconds(kBaseRequestSeconds * webTimeoutScale()));
}

CDPValue::Object measureDocument(const std::vector<std::int64_t>& backendIDs, const std::string& frameID,
                                 Budget& budget, CommandSender& sender) {
  if (backendIDs.empty()) return {};
  std::int64_t context = isolatedContext(frameID, budget, sender);
  std::string group = std::string(objectGroupPrefix) + foundation::randomUuid();
  CDPValue::Object collected;
  try {
    const std::string motion = endlessMotion(context, group, budget, sender);
    for (std::size_t start = 0; start < backendIDs.size(); start += resolutionChunkSize) {
      std::size_t end = std::min(backendIDs.size(), start + resolutionChunkSize);
      std::vector<std::int64_t> chunk(backendIDs.begin() + static_cast<std::ptrdiff_t>(start),
                                      backendIDs.begin() + static_cast<std::ptrdiff_t>(end));
      measureChunk(chunk, context, group, motion, budget, sender, collected);
    }
    budget.requestTimeout();
  } catch (...) {
    releaseGroup(group, sender);
    throw;
  }
  releaseGroup(group, sender);
  return collected;
}

CDPValue::Object measure(CDPValue::Object&& snapshot, [[maybe_unused]] const Rect& viewport, Budget& budget,
                         CommandSender& sender) {
  std::map<std::string, std::vector<std::int64_t>> groups = candidatesByFrame(snapshot, budget);
  auto documentsMember = snapshot.find("documents");
  CDPValue::Array* documents =
      documentsMember == snapshot.end() ? nullptr : documentsMember->second.get<CDPValue::Array>();
  const CDPValue::Array* strings = arrayMemberOf(snapshot, "strings");
  if (snapshot.empty() || !documents || !strings) throw snapshotFailure(kInvalidInventory);
  static const std::vector<std::int64_t> kNone;
  std::vector<CDPValue::Object> fragments;
  fragments.reserve(documents->size());
  for (const CDPValue& document : *documents) {
    std::string frameID = documentFrameID(document, *strings);
    auto group = groups.find(frameID);
    fragments.push_back(measureDocument(group == groups.end() ? kNone : group->second, frameID, budget, sender));
  }
  for (std::size_t k = 0; k < documents->size(); ++k) {
    // Reading its frame identity has checked that the document is an object.
    (*documents)[k].get<CDPValue::Object>()->insert_or_assign(std::string(kFragmentsMember), std::move(fragments[k]));
  }
  return std::move(snapshot);
}

}  // namespace quorbelui::web::WebInlineGeometry
