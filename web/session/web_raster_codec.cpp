#include "web/session/web_raster_codec.hpp"

#include <unistd.h>

#include <algorithm>

#include "kernel/pixels/pixel_diff.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_members.hpp"
#include "platform/foundation/png_codec.hpp"
#include "platform/foundation/png_error.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kNotPNG = "captured screenshot is not valid PNG data";
constexpr const char* kBadBaselinePath = "baseline image must be an existing readable absolute path";

}  // namespace

void writeJson(foundation::JsonWriter& out, const PixelDiffSummary& summary) {
  out.beginObject();
  foundation::writeOptionalMember(out, "changedRegion", summary.changedRegion);
  out.key("differingPixels");
  out.integer(summary.differingPixels);
  out.key("maxChannelDelta");
  out.integer(summary.maxChannelDelta);
  out.key("passed");
  out.boolean(summary.passed);
  out.key("totalPixels");
  out.integer(summary.totalPixels);
  out.endObject();
}

PixelDiffSummary readPixelDiffSummary(foundation::JsonValue value, const foundation::JsonPath& path) {
  static constexpr foundation::JsonKeys kKeys{"changedRegion", "differingPixels", "maxChannelDelta", "passed",
                                              "totalPixels"};
  const foundation::JsonMembers<kKeys> members(value, path);
  PixelDiffSummary summary;
  summary.changedRegion = members.readOptional(
      "changedRegion", [](foundation::JsonValue v, const foundation::JsonPath& p) { return rectFromJson(v, p); });
  summary.differingPixels = members.read("differingPixels", foundation::readInt64);
  summary.maxChannelDelta = members.read("maxChannelDelta", foundation::readInt64);
  summary.passed = members.read("passed", foundation::readBool);
  summary.totalPixels = members.read("totalPixels", foundation::readInt64);
  return summary;
}

namespace WebRasterCodec {

PixelRaster decodePNG(std::string_view png) {
  foundation::DecodedPng decoded;
  try {
    decoded = foundation::decodePng(png, maximumSide);
  } catch (const foundation::PngError&) {
    throw WebBrowserError::invalidCDPResponse(kNotPNG);
  }
  return PixelRaster(decoded.width, decoded.height, std::move(decoded.rgba));
}

bool isNonUniform(const PixelRaster& raster) {
  const std::vector<std::uint8_t>& samples = raster.samples();
  if (samples.size() <= 4) return false;
  for (std::size_t i = 4; i < samples.size(); i += 4)
    if (!std::equal(samples.begin(), samples.begin() + 4, samples.begin() + static_cast<std::ptrdiff_t>(i)))
      return true;
  return false;
}

PixelDiffSummary compare(const PixelRaster& raster, const std::string& baselinePath) {
  if (baselinePath.empty() || baselinePath.front() != '/' || baselinePath.find('\0') != std::string::npos ||
      ::access(baselinePath.c_str(), R_OK) != 0)
    throw WebBrowserError::invalidWebOperation(kBadBaselinePath);
  const PixelRaster baseline = decodePNG(foundation::readFile(baselinePath));
  const PixelDiffResult result = PixelDiff::compare(baseline, raster, PixelTolerance::standard);
  return {result.differingPixels(), result.totalPixels(), result.maxChannelDelta(), result.changedRegion(),
          result.matches()};
}

}  // namespace WebRasterCodec

}  // namespace quorbelui::web
