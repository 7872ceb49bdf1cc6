#include "web/session/web_pixel_capture.hpp"

#include <cmath>

#include "platform/foundation/base64.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_members.hpp"
#include "platform/foundation/random_id.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/session/web_node_object.hpp"
#include "web/session/web_selector_target.hpp"
#include "web/session/web_targets.hpp"
#include "web/snapshot/snapshot_readers.hpp"
#include "web/snapshot/web_attribute_keys.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kSourcePrefix = "web/";
constexpr const char* kFilePrefix = "web-";
constexpr const char* kCapturesFolder = ".quorbelui/captures";
constexpr const char* kEmptyGeometry = "capture target has empty geometry";
constexpr const char* kNoPayload = "Page.captureScreenshot returned no PNG payload";
constexpr const char* kBadOutputPath = "capture output path must be an absolute path";
constexpr const char* kCanvasTag = "canvas";

// Thirteen lines; the alpha bytes of at most the top-left 256 x 256 pixels decide.
constexpr const char* kCanvasProbe =
    "function() {\n"
    "    const w = this.width || 0, h = this.height || 0;\n"
    "    if (w === 0 || h === 0) return {width: w, height: h, blank: true};\n"
    "    try {\n"
    "        const ctx = this.getContext('2d', {willReadFrequently: true});\n"
    "        if (!ctx) return {width: w, height: h, blank: false};\n"
    "        const d = ctx.getImageData(0, 0, Math.min(w, 256), Math.min(h, 256)).data;\n"
    "        for (let i = 3; i < d.length; i += 4) { if (d[i] !== 0) return {width: w, height: h, blank: false}; }\n"
    "        return {width: w, height: h, blank: true};\n"
    "    } catch (_) {\n"
    "        return {width: w, height: h, blank: false};\n"
    "    }\n"
    "}";

CDPValue::Object send(WebSession& session, const std::string& method, const CDPValue::Object& params,
                      const std::string& sessionID, const std::stop_token& stop) {
  return session.transport().send(method, params, session.commandTimeout(), sessionID, stop);
}

// An integer, or a finite number truncated toward zero that fits 64 bits.
std::optional<std::int64_t> wholeNumber(const CDPValue* value) {
  if (value == nullptr) return std::nullopt;
  if (const std::int64_t* integer = value->get<std::int64_t>()) return *integer;
  const double* number = value->get<double>();
  // 2^63 is the first double past the signed 64-bit range.
  if (number == nullptr || !std::isfinite(*number) || std::trunc(*number) >= 9223372036854775808.0 ||
      std::trunc(*number) < -9223372036854775808.0)
    return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(*number));
}

// The page's own answer about a canvas; nothing when the reply is malformed.
std::optional<CanvasInspection> probeCanvas(WebSession& session, const SemanticNode& node,
                                            const std::stop_token& stop) {
  const std::string frameSession = session.frameSessionID(node);
  const std::int64_t identity = backendNodeID(node);
  const std::optional<std::string> objectID = resolveNodeObject(session, frameSession, identity, stop);
  if (!objectID) return std::nullopt;
  const CDPValue::Object reply = send(
      session, "Runtime.callFunctionOn",
      {{"objectId", *objectID}, {"functionDeclaration", kCanvasProbe}, {"returnByValue", true}}, frameSession, stop);
  const CDPValue* result = memberOf(reply, "result");
  const CDPValue* value = result != nullptr ? result->member("value") : nullptr;
  if (value == nullptr || value->get<CDPValue::Object>() == nullptr) return std::nullopt;
  const std::optional<std::int64_t> width = wholeNumber(value->member("width"));
  const std::optional<std::int64_t> height = wholeNumber(value->member("height"));
  const CDPValue* blank = value->member("blank");
  if (!width || !height || (blank != nullptr && blank->get<bool>() == nullptr)) return std::nullopt;
  return CanvasInspection{*width, *height, blank != nullptr && *blank->get<bool>()};
}

// The screenshot's clip for the element, after scrolling it into view and
// capturing the page again; a canvas is probed on the fresh node.
CDPValue::Object elementClip(WebSession& session, const std::string& selector, const SemanticNode& tree,
                             std::optional<CanvasInspection>& canvas, const std::stop_token& stop) {
  const SemanticNode first = resolveSelectorTarget(selector, tree, true);
  const std::int64_t identity = backendNodeID(first);
  send(session, "DOM.scrollIntoViewIfNeeded", {{"backendNodeId", identity}}, session.frameSessionID(first), stop);
  const SemanticNode node = resolveSelectorTarget(selector, session.hooks().captureTree(session, stop), true);
  const Rect& frame = node.frame;
  if (frame.isEmpty() || !(frame.width > 0) || !(frame.height > 0))
    throw WebBrowserError::invalidWebOperation(kEmptyGeometry);
  // What lies above or left of the page's origin is cut off, not shifted in.
  const double x = std::max(frame.x, 0.0);
  const double y = std::max(frame.y, 0.0);
  const double width = frame.width - (x - frame.x);
  const double height = frame.height - (y - frame.y);
  if (!(width > 0) || !(height > 0)) throw WebBrowserError::invalidWebOperation(kEmptyGeometry);
  if (node.attribute(keys::tag) != nullptr && node.attribute(keys::tag)->stringValue() == kCanvasTag)
    canvas = probeCanvas(session, node, stop);
  return {{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"scale", 1.0}};
}

std::filesystem::path captureOutputPath(const std::optional<std::string>& outputPath, const std::string& prefix,
                                        const std::filesystem::path& capturesFolder) {
  if (outputPath && !outputPath->empty()) {
    if (outputPath->front() != '/' || outputPath->find('\0') != std::string::npos)
      throw WebBrowserError::invalidWebOperation(kBadOutputPath);
    const std::filesystem::path path = std::filesystem::path(*outputPath).lexically_normal();
    foundation::createDirectories(path.parent_path());
    return path;
  }
  foundation::createDirectories(capturesFolder);
  return capturesFolder / (prefix + "-" + foundation::randomUuid() + ".png");
}

}  // namespace

void writeJson(foundation::JsonWriter& out, const CanvasInspection& canvas) {
  out.beginObject();
  out.key("blank");
  out.boolean(canvas.blank);
  out.key("height");
  out.integer(canvas.height);
  out.key("width");
  out.integer(canvas.width);
  out.endObject();
}

void writeJson(foundation::JsonWriter& out, const SurfacePixelReport& report) {
  out.beginObject();
  foundation::writeOptionalMember(out, "canvas", report.canvas);
  foundation::writeOptionalMember(out, "diff", report.diff);
  out.key("height");
  out.integer(report.height);
  out.key("nonUniform");
  out.boolean(report.nonUniform);
  out.key("path");
  out.string(report.path);
  out.key("sha256");
  out.string(report.sha256);
  out.key("source");
  out.string(report.source);
  out.key("width");
  out.integer(report.width);
  out.endObject();
}

SurfacePixelReport readSurfacePixelReport(foundation::JsonValue value, const foundation::JsonPath& path) {
  static constexpr foundation::JsonKeys kKeys{"canvas", "diff",   "height", "nonUniform",
                                              "path",   "sha256", "source", "width"};
  static constexpr foundation::JsonKeys kCanvasKeys{"blank", "height", "width"};
  const foundation::JsonMembers<kKeys> members(value, path);
  SurfacePixelReport report;
  report.canvas = members.readOptional("canvas", [](foundation::JsonValue v, const foundation::JsonPath& p) {
    const foundation::JsonMembers<kCanvasKeys> canvas(v, p);
    return CanvasInspection{canvas.read("width", foundation::readInt64), canvas.read("height", foundation::readInt64),
                            canvas.read("blank", foundation::readBool)};
  });
  report.diff = members.readOptional("diff", readPixelDiffSummary);
  report.height = members.read("height", foundation::readInt64);
  report.nonUniform = members.read("nonUniform", foundation::readBool);
  report.path = members.read("path", foundation::readString);
  report.sha256 = members.read("sha256", foundation::readString);
  report.source = members.read("source", foundation::readString);
  report.width = members.read("width", foundation::readInt64);
  return report;
}

std::filesystem::path defaultCapturesFolder(const EnvironmentTable& environment) {
  const auto home = environment.find("HOME");
  return std::filesystem::path(home == environment.end() ? std::string() : home->second) / kCapturesFolder;
}

SurfacePixelReport capturePixels(WebSession& session, const PixelCaptureRequest& request, std::stop_token stop) {
  return session.operate(stop, [&] {
    const SemanticNode tree = session.hooks().captureTree(session, stop);
    CDPValue::Object params{{"format", "png"}};
    std::optional<CanvasInspection> canvas;
    if (request.nodeID && !request.nodeID->empty())
      params["clip"] = elementClip(session, *request.nodeID, tree, canvas, stop);
    const CDPValue::Object reply = send(session, "Page.captureScreenshot", params, session.pageSessionID(), stop);
    const CDPValue* data = memberOf(reply, "data");
    const std::string* text = data != nullptr ? data->get<std::string>() : nullptr;
    std::optional<std::string> png = text != nullptr ? foundation::decodeBase64Strict(*text) : std::nullopt;
    if (!png) throw WebBrowserError::invalidCDPResponse(kNoPayload);
    const PixelRaster raster = WebRasterCodec::decodePNG(*png);
    const std::filesystem::path output =
        captureOutputPath(request.outputPath, kFilePrefix + session.profile(), request.capturesFolder);
    foundation::writeFileAtomically(output, *png);
    SurfacePixelReport report{kSourcePrefix + session.profile(),
                              output.string(),
                              raster.width(),
                              raster.height(),
                              foundation::sha256Hex(*png),
                              WebRasterCodec::isNonUniform(raster),
                              canvas,
                              std::nullopt};
    if (request.baselinePath) report.diff = WebRasterCodec::compare(raster, *request.baselinePath);
    return report;
  });
}

}  // namespace quorbelui::web
