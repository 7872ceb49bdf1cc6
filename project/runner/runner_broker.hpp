#pragma once
// The runner broker: for `quorbelui mcp` and `quorbelui daemon
// [start|stop|status] [--socket PATH]` in a project that declares its own
// runner, `quorbelui` stays up in front of that runner instead of handing
// itself over. It owns the outward server side (the daemon socket, or
// standard input and output for MCP) and relays every request line to the
// consumer host, rebuilding and restarting it when its sources change.

#include <filesystem>
#include <string>
#include <vector>

#include "project/runner/broker_session.hpp"
#include "project/runner/runner_broker_failure.hpp"

namespace quorbelui::cli::ProjectRunnerBroker {

using Failure = RunnerBrokerFailure;

// Serves the command when the broker applies; false (nothing done) when it
// declines. Throws RunnerBrokerFailure, ProjectRunnerFailure,
// MalformedManifest or the listener's error.
bool runIfDeclared(const std::vector<std::string>& arguments);

// The broker's own listening socket: the project's daemon socket, or the
// path of "--socket PATH" / "--socket=PATH". Throws RunnerBrokerFailure
// "invalid consumer daemon arguments; expected [start|stop|status] [--socket PATH]".
std::string brokerSocketPath(const std::vector<std::string>& arguments, const std::filesystem::path& projectRoot);

// Removes a socket file; nothing there is fine; anything else is refused.
void removeSocketFile(const std::string& path);

// Serves the broker's socket, each line through `handle`, until
// `shouldStop` holds or the path no longer names the socket it bound (removed,
// or taken over by another server), also in the middle of a connection; at
// the end the socket file is removed only while it is still its own. Throws
// when it cannot listen.
void serveDaemonSocket(const std::string& path, const BrokerWires::LineHandler& handle,
                       const BrokerWires::ShouldStop& shouldStop, const BrokerWires::Limits& limits = {});

}  // namespace quorbelui::cli::ProjectRunnerBroker
