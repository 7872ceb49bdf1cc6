#pragma once
// The two steps of swapping the server for a newly installed build: a
// refusal check that says why the new build may not take over (or nothing),
// and the take-over itself, which returns only when it could not swap.

#include <functional>
#include <optional>
#include <string>

#include "server/mcp/mcp_resume.hpp"
#include "server/mcp/verified_builds.hpp"

namespace quorbelui::cli {

struct MCPSwap {
  // Why the executable at the path with the hash failed its smoke test, or none.
  using Smoke = std::function<std::optional<std::string>(const std::string& path, const std::string& sha256)>;
  // Replaces the process with the open executable; returns only on failure.
  using Launch =
      std::function<std::optional<std::string>(int executable, const std::string& path, const MCPResumeState& state)>;

  // Both callable from any thread.
  std::function<std::optional<std::string>()> refusal;
  std::function<std::optional<std::string>(const MCPResumeState&)> perform;

  // Refuses with "swapping is disabled"; performing gives "swap disabled".
  static MCPSwap never();

  // The executable at the path may take over when it is runnable, its hash is
  // in the ledger and it passes the smoke test; performing opens it once,
  // checks that the hash is still the one accepted, and launches that very
  // file.
  static MCPSwap verified(std::string path, VerifiedBuilds ledger, Smoke smoke, Launch launch);

  // The standard launch: stages the session, names it in the environment and
  // executes the file with this process's own arguments, the protocol's
  // streams back on standard input and output and default signal handling.
  // On failure the variable, the staged file and the streams are put back.
  static Launch execReplacement(int protocolInput, int protocolOutput);

  // The verified swap of this program's executable against the standard
  // ledger, with the smoke test and the standard launch.
  static MCPSwap standard(int protocolInput, int protocolOutput);
};

}  // namespace quorbelui::cli
