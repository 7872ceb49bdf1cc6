// A window capture kept as PNG, with its digest and its difference from a baseline.

#include <unistd.h>

#include "kernel/pixels/pixel_diff.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/random_id.hpp"
#include "witness/vision/vision_inspector.hpp"

namespace quorbelui::witness {
namespace {

bool isAbsoluteWithoutNul(const std::string& path) {
  return !path.empty() && path.front() == '/' && path.find('\0') == std::string::npos;
}

std::filesystem::path outputFile(const std::optional<std::string>& outputPath, long pid,
                                 const std::filesystem::path& capturesFolder) {
  if (outputPath && !outputPath->empty()) {
    if (!isAbsoluteWithoutNul(*outputPath)) throw VisionFailure::invalidOutputPath(*outputPath);
    std::filesystem::path file = std::filesystem::path(*outputPath).lexically_normal();
    foundation::createDirectories(file.parent_path());
    return file;
  }
  foundation::createDirectories(capturesFolder, foundation::kPrivateFolderMode);
  return capturesFolder / ("live-" + std::to_string(pid) + "-" + foundation::randomUuid() + ".png");
}

void compareWithBaseline(LiveCaptureReport& report, const std::string& baselinePath, const PixelRaster& captured) {
  if (!isAbsoluteWithoutNul(baselinePath) || ::access(baselinePath.c_str(), R_OK) != 0)
    throw VisionFailure::invalidBaselinePath(baselinePath);
  PixelRaster baseline = WindowCapture::decode(baselinePath);
  PixelDiffResult diff = PixelDiff::compare(baseline, captured, PixelTolerance::standard);
  report.differingPixels = diff.differingPixels();
  report.totalPixels = diff.totalPixels();
  report.maxChannelDelta = diff.maxChannelDelta();
  report.diffPassed = diff.matches();
}

}  // namespace

LiveCaptureReport VisionInspector::captureWindowReport(long pid, long long windowIndex,
                                                       const std::optional<std::string>& outputPath,
                                                       const std::optional<std::string>& baselinePath) const {
  if (windowIndex < 0) throw Failure::invalidWindowIndex(windowIndex);
  std::filesystem::path file = outputFile(outputPath, pid, capturesFolder_);
  WindowCapture::Capture captured = capture_.capture(pid, windowIndex, file);
  LiveCaptureReport report;
  report.pid = static_cast<std::int32_t>(pid);
  report.windowID = captured.window.windowID;
  report.path = file.string();
  report.width = captured.raster.width();
  report.height = captured.raster.height();
  report.scale = captured.scale;
  report.sha256 = foundation::sha256Hex(foundation::readFile(file, WindowCapture::maximumFileBytes));
  report.nonUniform = !WindowCapture::lacksWindowContent(captured.raster);
  if (baselinePath && !baselinePath->empty()) compareWithBaseline(report, *baselinePath, captured.raster);
  return report;
}

}  // namespace quorbelui::witness
