#pragma once
// Captures ONE on-screen window of a running application to a PNG, never the
// whole screen, and prints what was captured.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/output/exit_code.hpp"
#include "runtime/output/output_sink.hpp"
#include "live/runtime/live_services.hpp"
#include "live/runtime/live_target.hpp"
#include "runtime/environment/command_environment.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::cli {

struct CaptureCommand {
  // The printed record; its keys are sorted.
  struct Report {
    std::string path;
    std::uint32_t windowID = 0;
    std::optional<std::string> title;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::int64_t pixelWidth = 0;
    std::int64_t pixelHeight = 0;
    double scale = 1;

    static Report of(const witness::WindowCapture::Capture& capture);
  };

  LiveTarget target;
  long long windowIndex = 0;
  // Relative to the current folder when relative. The capture replaces a
  // file there only once it has the picture; a folder or link is refused.
  std::string outputPath;

  ExitCode perform(LiveServices& services, OutputSink& output, bool pretty) const;
  ExitCode run(const CommandEnvironment& environment, LiveServices& services, bool pretty) const;
};

void writeJson(foundation::JsonWriter& out, const CaptureCommand::Report& report);

}  // namespace quorbelui::cli
