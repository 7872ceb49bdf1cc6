#pragma once
// The result of one completed OS script run.

#include <cstdint>
#include <optional>
#include <string>

#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/json_path.hpp"
#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::witness {

struct LiveScriptReport {
  // "applescript" or "jxa".
  std::string language;
  std::int32_t exitCode = 0;
  // "stdout" and "stderr": capped and trimmed of line breaks at both ends.
  std::string standardOutput;
  std::string standardError;
  double durationMs = 0;
  bool screenLocked = false;
  // A judgement of the target attached after the run; never set by the runner.
  std::optional<Quorbel> quorbel;

  friend bool operator==(const LiveScriptReport&, const LiveScriptReport&) = default;
};

// Keys sorted; "quorbel" only when present.
void writeJson(foundation::JsonWriter& out, const LiveScriptReport& report);
LiveScriptReport readLiveScriptReport(foundation::JsonValue value, const foundation::JsonPath& path);

}  // namespace quorbelui::witness
