#pragma once
// Measures the border-box fragments of wrapped inline elements in the page,
// between taking a DOM snapshot and assembling its final tree, and adds them
// to every document of the snapshot result as "quorbelInlineFragments".

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/tree/geometry.hpp"
#include "web/devtools/cdp_command.hpp"
#include "web/devtools/cdp_value.hpp"

namespace quorbelui::web::WebInlineGeometry {

inline constexpr std::string_view worldName = "QuorbelUI inline border measurements";
inline constexpr std::string_view objectGroupPrefix = "quorbelui-inline-";
inline constexpr std::size_t resolutionChunkSize = 64;
// The detail of the failure when a capture attempt's deadline has passed.
inline constexpr std::string_view deadlineExceeded =
    "inline border geometry: inline geometry capture deadline exceeded";
// The detail of the failure when a snapshot holds more inline elements than one capture measures.
inline constexpr std::string_view elementLimitExceeded = "inline border geometry: inline element limit exceeded";
// The beginning of every failure detail of the measurement.
inline constexpr std::string_view failurePrefix = "inline border geometry: ";

// The fragments of a measured row in endless motion ({"inMotion": fragments}),
// measured a moment after the snapshot; null for any other row.
const CDPValue::Array* movingFragments(const CDPValue& row);

// The limits one capture attempt shares over the page and all its frames.
struct Budget {
  std::int64_t candidates = 4096;
  std::int64_t fragments = 100000;
  std::chrono::steady_clock::time_point deadline;

  // The time left until the deadline, at most 5 s times the web time-out
  // scale; fails when no time is left.
  std::chrono::nanoseconds requestTimeout() const;
};

// The one way the measurement talks to the browser: one DevTools command to
// the session that took the snapshot, returning its result object or
// throwing what the transport throws. A stop request asks a command still in
// flight to give up.
class CommandSender {
 public:
  virtual ~CommandSender() = default;
  virtual CDPValue::Object send(const std::string& method, CDPValue::Object params, std::chrono::nanoseconds timeout,
                                std::stop_token stop) = 0;
  // The commands in flight together with one time-out, their results in
  // order; the first failure is thrown after the others have ended. This
  // default sends them one after another and stops at the first failure.
  virtual std::vector<CDPValue::Object> sendAll(std::vector<CDPCommand> commands, std::chrono::nanoseconds timeout);
};

// The execution context of a new isolated world in the frame, where page scripts cannot change what a measuring
// function calls.
std::int64_t isolatedContext(const std::string& frameID, const Budget& budget, CommandSender& sender);
// The remote object ids of the nodes in the context, all resolutions in flight together with one time-out.
std::vector<std::string> resolveChunk(const std::vector<std::int64_t>& chunk, std::int64_t context,
                                      const std::string& group, std::chrono::nanoseconds timeout,
                                      CommandSender& sender);
// The array a function returns, called in the context with these arguments; nothing when it throws or returns
// something else.
std::optional<CDPValue::Array> callInWorld(std::string_view function, CDPValue::Array arguments, std::int64_t context,
                                           const std::string& group, const Budget& budget, CommandSender& sender);
// Releases the remote objects of the group; throws what the transport throws.
void releaseGroup(const std::string& group, CommandSender& sender);

// The snapshot result with every document's measured fragments added; the
// budget keeps what was spent, also on failure. The candidates are read from
// the snapshot's tables as the assembly for the viewport marks them; more of
// them than the budget allows fail before anything is measured. On failure
// the snapshot is left as it was.
CDPValue::Object measure(CDPValue::Object&& snapshot, const Rect& viewport, Budget& budget, CommandSender& sender);

// The "quorbelInlineFragments" object of one document: its candidates'
// backend ids, in order, measured in an isolated world of its frame.
CDPValue::Object measureDocument(const std::vector<std::int64_t>& backendIDs, const std::string& frameID,
                                 Budget& budget, CommandSender& sender);

}  // namespace quorbelui::web::WebInlineGeometry
