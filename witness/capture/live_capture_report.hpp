#pragma once
// What a kept window capture holds: the file, its size, scale and SHA-256,
// whether it shows more than one colour, and its difference from a baseline.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/json_path.hpp"
#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::witness {

struct LiveCaptureReport {
  std::int32_t pid = 0;
  std::uint32_t windowID = 0;
  std::string path;
  std::int64_t width = 0;
  std::int64_t height = 0;
  double scale = 1;
  std::string sha256;
  bool nonUniform = false;
  // Present together when a baseline was compared.
  std::optional<std::int64_t> differingPixels;
  std::optional<std::int64_t> totalPixels;
  std::optional<std::int64_t> maxChannelDelta;
  std::optional<bool> diffPassed;

  friend bool operator==(const LiveCaptureReport&, const LiveCaptureReport&) = default;
};

// Keys sorted; absent fields left out.
void writeJson(foundation::JsonWriter& out, const LiveCaptureReport& report);
// The first eight keys are required, the comparison's four optional.
LiveCaptureReport readLiveCaptureReport(foundation::JsonValue value, const foundation::JsonPath& path);

}  // namespace quorbelui::witness
