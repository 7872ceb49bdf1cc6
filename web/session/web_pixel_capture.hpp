#pragma once
// The pixels of a session's page: the viewport or one element's box taken as
// a PNG screenshot, written to disk, summarised, probed for a blank canvas
// and compared with a baseline.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>

#include "platform/foundation/json_writer.hpp"
#include "web/browser/process_environment.hpp"
#include "web/session/web_raster_codec.hpp"
#include "web/session/web_session.hpp"

namespace quorbelui::web {

// A canvas element's own bitmap size and whether its sampled pixels are all
// fully transparent.
struct CanvasInspection {
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool blank = false;

  friend bool operator==(const CanvasInspection&, const CanvasInspection&) = default;
};

struct SurfacePixelReport {
  std::string source;
  std::string path;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::string sha256;
  bool nonUniform = false;
  std::optional<CanvasInspection> canvas;
  std::optional<PixelDiffSummary> diff;

  friend bool operator==(const SurfacePixelReport&, const SurfacePixelReport&) = default;
};

void writeJson(foundation::JsonWriter& out, const CanvasInspection& canvas);
void writeJson(foundation::JsonWriter& out, const SurfacePixelReport& report);
SurfacePixelReport readSurfacePixelReport(foundation::JsonValue value, const foundation::JsonPath& path);

// What to capture: an element (none or empty: the viewport), where to write
// it (none or empty: a new file in `capturesFolder`) and the baseline to
// compare with (present, even empty: compare).
struct PixelCaptureRequest {
  std::optional<std::string> nodeID;
  std::optional<std::string> outputPath;
  std::optional<std::string> baselinePath;
  std::filesystem::path capturesFolder;
};

// ~/.quorbelui/captures, the home folder taken from the environment's HOME.
std::filesystem::path defaultCapturesFolder(const EnvironmentTable& environment);

// One operation of the session. The PNG is written before the baseline is
// read, so a failing comparison leaves the file in place.
SurfacePixelReport capturePixels(WebSession& session, const PixelCaptureRequest& request, std::stop_token stop);

}  // namespace quorbelui::web
