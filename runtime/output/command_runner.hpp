#pragma once
// Runs a command body and turns an escaping error into one error line.

#include <functional>
#include <string>
#include <string_view>

#include "runtime/output/exit_code.hpp"
#include "runtime/output/output_sink.hpp"

namespace quorbelui::cli::CommandRunner {

// Returns the body's exit code; when the body throws, writes
// "quorbelui: <description>\n" to the sink's error channel (line breaks in
// the description written as \n and \r, so it is one line, and its other
// control characters as \u escapes) and returns couldNotVerify.
// Never throws.
ExitCode run(OutputSink& output, const std::function<ExitCode()>& body);

// The error line run writes for a description.
std::string errorLine(std::string_view description);

}  // namespace quorbelui::cli::CommandRunner
