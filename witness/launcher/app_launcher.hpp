#pragma once
// Starts a fresh instance of an application with launch arguments and
// environment, waits until it publishes a readable surface, and ends such an
// instance again. Instances it started die with it.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/main_loop.hpp"
#include "process-guardian/process/guarded_process.hpp"
#include "witness/launcher/app_launcher_failure.hpp"
#include "witness/reading/ax_reader.hpp"

namespace quorbelui::witness {

class AppLauncher {
 public:
  using Failure = AppLauncherFailure;

  static constexpr std::chrono::milliseconds readPause{250};
  static constexpr double terminationGrace = 3;
  static constexpr std::chrono::milliseconds terminationStep{50};

  // Reads through `reader`; launched instances serve the bus of `folder`.
  AppLauncher(AXReader& reader, std::filesystem::path folder) : reader_(reader), folder_(std::move(folder)) {}

  // The locale's arguments, then the colour scheme's.
  static std::vector<std::string> variantArguments(const std::optional<std::string>& locale,
                                                   const std::optional<std::string>& colorScheme);
  // Whether a launch can show the scheme on this host: only "dark" depends on the host.
  static bool realises(const std::optional<std::string>& colorScheme, bool hostIsDark);
  // QUORBELUI_HOST_APPEARANCE is "dark", in any case.
  static bool hostIsDark();

  // Starts the executable and reads `surface` at once and every 250 ms until
  // it reads, the instance exits or `timeout` seconds pass; returns the pid.
  // The instance is ended on every failure.
  long launch(const std::filesystem::path& application, const std::vector<std::string>& arguments,
              const std::map<std::string, std::string>& environment, const Surface& surface, double timeout,
              foundation::CancellationToken token = {});
  // Ends our own instance, or an application that answers on our bus:
  // politely first, by force after 3 seconds. Anything else is left alone.
  void terminate(long pid);

 private:
  long start(const std::filesystem::path& application, const std::vector<std::string>& arguments,
             const std::map<std::string, std::string>& environment);
  long waitUntilReadable(long pid, const Surface& surface, double timeout, foundation::CancellationToken token);
  // The exit code of an instance of ours that has ended; empty while it runs.
  std::optional<std::int32_t> exitStatus(long pid);

  AXReader& reader_;
  std::filesystem::path folder_;
  std::map<long, std::unique_ptr<guardian::GuardedProcess>> children_;
};

}  // namespace quorbelui::witness
