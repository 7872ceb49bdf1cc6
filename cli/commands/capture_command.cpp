#include "cli/commands/capture_command.hpp"

#include <filesystem>

#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"

namespace quorbelui::cli {

CaptureCommand::Report CaptureCommand::Report::of(const witness::WindowCapture::Capture& capture) {
  const witness::WindowInfo& window = capture.window;
  return {capture.path,
          static_cast<std::uint32_t>(window.windowID),
          window.title,
          window.x,
          window.y,
          window.width,
          window.height,
          capture.raster.width(),
          capture.raster.height(),
          capture.scale};
}

void writeJson(foundation::JsonWriter& out, const CaptureCommand::Report& report) {
  out.beginObject();
  out.key("height");
  out.number(report.height);
  out.key("path");
  out.string(report.path);
  out.key("pixelHeight");
  out.integer(report.pixelHeight);
  out.key("pixelWidth");
  out.integer(report.pixelWidth);
  out.key("scale");
  out.number(report.scale);
  if (report.title) {
    out.key("title");
    out.string(*report.title);
  }
  out.key("width");
  out.number(report.width);
  out.key("windowID");
  out.integer(report.windowID);
  out.key("x");
  out.number(report.x);
  out.key("y");
  out.number(report.y);
  out.endObject();
}

ExitCode CaptureCommand::perform(LiveServices& services, OutputSink& output, bool pretty) const {
  std::filesystem::path destination = std::filesystem::absolute(outputPath);
  Report report = target.withPid(services, {},
                                 [&](long pid) { return Report::of(services.capture(pid, windowIndex, destination)); });
  QuorbelOutput::writeJson(output, report, pretty);
  return ExitCode::pass;
}

ExitCode CaptureCommand::run(const CommandEnvironment& environment, LiveServices& services, bool pretty) const {
  return CommandRunner::run(environment.output(), [&] { return perform(services, environment.output(), pretty); });
}

}  // namespace quorbelui::cli
