#pragma once
// A fresh state folder for the simulator stand-in, named in
// QUORBELUI_SIM_STANDIN_HOME while a test runs, so that the stand-in
// programs the test starts keep their devices there.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "testing/build_paths.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli::testing {

inline std::string simStandinProgram() { return quorbelui::testing::binaryDir() + "/test-programs/sim_standin"; }

class SimStandinScratch {
 public:
  static constexpr const char* variable = "QUORBELUI_SIM_STANDIN_HOME";

  SimStandinScratch() {
    if (const char* saved = std::getenv(variable)) saved_ = saved;
    ::setenv(variable, home_.c_str(), 1);
  }
  ~SimStandinScratch() {
    if (saved_)
      ::setenv(variable, saved_->c_str(), 1);
    else
      ::unsetenv(variable);
  }
  SimStandinScratch(const SimStandinScratch&) = delete;
  SimStandinScratch& operator=(const SimStandinScratch&) = delete;

  // A private folder for the test's own files; the state folder lies in it, not yet made.
  const std::filesystem::path& folder() const { return scratch_.path(); }
  const std::filesystem::path& home() const { return home_; }

 private:
  quorbelui::testing::TemporaryFolder scratch_{"sim-standin"};
  std::filesystem::path home_ = scratch_ / "home";
  std::optional<std::string> saved_;
};

}  // namespace quorbelui::cli::testing
