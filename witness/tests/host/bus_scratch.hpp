#pragma once
// A private bus folder for one test, named in QUORBELUI_AX_DIR while the test
// runs so that the hosts it starts serve it and the witness reads it.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "testing/build_paths.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::witness::testing {

class BusScratch {
 public:
  BusScratch() {
    if (const char* saved = std::getenv("QUORBELUI_AX_DIR")) saved_ = saved;
    ::setenv("QUORBELUI_AX_DIR", folder_.c_str(), 1);
  }
  ~BusScratch() {
    if (saved_)
      ::setenv("QUORBELUI_AX_DIR", saved_->c_str(), 1);
    else
      ::unsetenv("QUORBELUI_AX_DIR");
  }
  BusScratch(const BusScratch&) = delete;
  BusScratch& operator=(const BusScratch&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  quorbelui::testing::TemporaryFolder scratch_{"witness-host"};
  std::filesystem::path folder_ = scratch_ / "bus";
  std::optional<std::string> saved_;
};

inline std::filesystem::path witnessHostProgram() {
  return std::filesystem::path(quorbelui::testing::binaryDir()) / "programs" / "quorbelui-witness-host";
}

inline std::filesystem::path testHostProgram() {
  return std::filesystem::path(quorbelui::testing::binaryDir()) / "test-programs" / "witness_test_host";
}

}  // namespace quorbelui::witness::testing
