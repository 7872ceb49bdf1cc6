#pragma once
// One run of the credential tool as a guarded child: its standard output is
// read to the end on a thread of its own (at most 65,536 bytes), and a
// worker thread polls the child every 25 ms until it exits, its deadline
// passes or the run is cancelled. A run that does not succeed has its child
// stopped before the worker fails.

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "process-guardian/process/guarded_process.hpp"
#include "web/browser/process_environment.hpp"

namespace quorbelui::web {

struct CredentialToolRun {
  std::shared_ptr<guardian::GuardedProcess> process;
  // The tool's text; fails with credentialUnavailable, or with the error of
  // a stop that failed.
  std::shared_future<std::string> worker;
  // Cancels the worker, which then stops the child within one poll.
  std::shared_ptr<std::stop_source> cancel;
};

// Starts the tool with the arguments in the temporary folder, with the
// environment as its whole environment, null standard input and error, and
// its standard output on a pipe. Fails with credentialUnavailable when the
// child cannot be started.
CredentialToolRun startCredentialTool(const std::filesystem::path& tool, const std::vector<std::string>& arguments,
                                      const EnvironmentTable& environment, double deadlineSeconds);

// Stops the child with a grace of 1 s and gives its exit status.
std::int32_t stopCredentialTool(guardian::GuardedProcess& process);

// The text of a successful run's output: valid UTF-8 and not empty, less one
// final line feed that does not end a CR LF pair; none otherwise.
std::optional<std::string> credentialToolText(std::string_view output);

}  // namespace quorbelui::web
