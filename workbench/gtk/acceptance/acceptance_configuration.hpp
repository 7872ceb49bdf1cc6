#pragma once
// The acceptance run's configuration file: one JSON object of at most 16384
// bytes with seven required keys and an optional "motion_host", read and
// checked against the folders it names before anything is built.

#include <cstddef>
#include <filesystem>
#include <string>

namespace quorbelui::workbench {

struct AcceptanceConfiguration {
  static constexpr std::size_t maximumBytes = 16384;

  // Standardized absolute paths.
  std::filesystem::path root;
  std::filesystem::path projectA;
  std::filesystem::path projectB;
  std::string fixtureURL;
  std::string runID;
  double timeoutSeconds = 0;
  std::string motionHost = "detached";

  // Reads and validates the file, then applies the path rules. Throws
  // WorkbenchAcceptance::Failure with "invalid acceptance configuration" or
  // "acceptance paths must stay inside their owned root", or passes on the
  // file system's or the JSON reader's error.
  static AcceptanceConfiguration read(const std::filesystem::path& file);
};

}  // namespace quorbelui::workbench
