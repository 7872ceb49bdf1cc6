// Gives every test the process-wide state the test before it started with:
// the environment, the working folder and the file mode mask. A test program
// may run many tests in one process (GoogleTest's sharding, as the sanitizer
// build does), so a test that sets a variable and leaves it set, or changes
// folder, must not change what the tests after it see. Linked into every test
// program as an object, it registers itself before main runs.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/process_environment.hpp"

namespace quorbelui::testing {
namespace {

using Environment = std::map<std::string, std::string>;

void restoreEnvironment(const Environment& saved) {
  for (const auto& [name, value] : foundation::processEnvironment())
    if (!saved.contains(name)) ::unsetenv(name.c_str());
  for (const auto& [name, value] : saved) {
    const char* now = std::getenv(name.c_str());
    if (now == nullptr || value != now) ::setenv(name.c_str(), value.c_str(), 1);
  }
}

// The state one scope (a test suite, a test) started with.
struct ProcessState {
  Environment environment;
  std::filesystem::path folder;
  mode_t mask = 0;

  static ProcessState current() {
    ProcessState state{foundation::processEnvironment(), {}, 0};
    std::error_code ignored;
    state.folder = std::filesystem::current_path(ignored);
    state.mask = ::umask(0);
    ::umask(state.mask);
    return state;
  }

  void restore() const {
    restoreEnvironment(environment);
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::current_path(folder, ignored);
    ::umask(mask);
  }
};

class ProcessStateRestorer : public ::testing::EmptyTestEventListener {
 public:
  void OnTestSuiteStart(const ::testing::TestSuite&) override { suite_ = ProcessState::current(); }
  void OnTestStart(const ::testing::TestInfo&) override { test_ = ProcessState::current(); }
  void OnTestEnd(const ::testing::TestInfo&) override { test_.restore(); }
  void OnTestSuiteEnd(const ::testing::TestSuite&) override { suite_.restore(); }

 private:
  ProcessState suite_;
  ProcessState test_;
};

[[maybe_unused]] const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateRestorer);
  return true;
}();

}  // namespace
}  // namespace quorbelui::testing
