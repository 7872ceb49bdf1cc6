#pragma once
// Turns one daemon response into command-line output: one JSON document on
// the output channel, at most one line on the error channel, and the exit
// status the answer means.
//
//   not ok, or no result   error text (or "no result") on stderr, the whole
//                           response on stdout, couldNotVerify
//   quorbel                 the paint note when cited, the quorbel, 1 on FAIL
//   tree, webSessions, ...  the payload alone
//   other kinds             the whole response, pass
//
// Throws only what the JSON writer throws; a line already written stays.

#include "runtime/output/exit_code.hpp"
#include "runtime/output/output_sink.hpp"
#include "server/vocabulary/daemon_response.hpp"

namespace quorbelui::cli {

ExitCode printDaemonResponse(const DaemonResponse& response, OutputSink& output, bool pretty);

}  // namespace quorbelui::cli
