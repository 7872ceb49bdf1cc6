#pragma once
// A Chromium-family browser that serves the DevTools protocol: launched here
// under the process guardian (headless by default, or with a visible window),
// or an external browser attached through its DevTools port. It knows where
// its endpoint is and stops its browser through a BrowserProcessIdentity.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "web/browser/browser_process_identity.hpp"
#include "web/devtools/devtools_endpoint.hpp"

namespace quorbelui::web {

class HeadlessBrowser {
 public:
  struct Options {
    std::filesystem::path browser;
    std::filesystem::path profileDirectory;
    // Seconds to wait for the browser to announce its DevTools port.
    double discoveryTimeout = 20;
    bool headed = false;
  };

  HeadlessBrowser(std::int32_t pid, DevtoolsEndpoint endpoint, std::filesystem::path profileDirectory, bool isHeaded,
                  bool isAttached, std::unique_ptr<BrowserProcessIdentity> process);
  // A browser that is still running is killed (a launched one) or let go (an
  // attached one); failures are dropped.
  virtual ~HeadlessBrowser();
  HeadlessBrowser(const HeadlessBrowser&) = delete;
  HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

  // Starts the browser with a fresh profile port file, its standard error in
  // the profile's browser log, and waits, polling every 100 ms, until the port
  // file names a browser target; a browser that exits first fails the launch
  // with the log's last line. Fails with
  // launchFailed, devtoolsNotDiscovered or processRefusedToDie, a FileError for
  // the profile folder, or LaunchCancelled when `cancellation` is requested; a
  // failed launch leaves no process behind.
  static std::unique_ptr<HeadlessBrowser> launch(const Options& options, std::stop_token cancellation = {});
  // The arguments of a headless launch, and of a launch with a window; without
  // the sandbox, which a browser started by root needs.
  static std::vector<std::string> launchArguments(const std::filesystem::path& profileDirectory, bool withoutSandbox);
  static std::vector<std::string> headedLaunchArguments(const std::filesystem::path& profileDirectory,
                                                        bool withoutSandbox);
  // An external browser: headed, attached, never signalled.
  static std::unique_ptr<HeadlessBrowser> attached(int port, std::string browserPath,
                                                   std::filesystem::path profileDirectory, std::int32_t pid);

  // SIGTERM, up to `grace` seconds, SIGKILL, up to 5 s; fails with
  // processRefusedToDie when the browser outlives both, or with the guarded
  // process's failure. Lets an attached browser go at once.
  virtual void terminate(double grace);
  // Whether the browser is gone within `within` seconds.
  virtual bool awaitExit(double within);

  std::int32_t pid() const { return pid_; }
  const DevtoolsEndpoint& endpoint() const { return endpoint_; }
  const std::filesystem::path& profileDirectory() const { return profileDirectory_; }
  bool isHeaded() const { return isHeaded_; }
  bool isAttached() const { return isAttached_; }
  BrowserProcessIdentity& process() const { return *process_; }

 private:
  const std::int32_t pid_;
  const DevtoolsEndpoint endpoint_;
  const std::filesystem::path profileDirectory_;
  const bool isHeaded_;
  const bool isAttached_;
  const std::unique_ptr<BrowserProcessIdentity> process_;
};

// Polls every 50 ms until the identity stops running or `within` seconds
// pass; true when it is gone. Looks at least once.
bool awaitOwnedDeath(BrowserProcessIdentity& process, double within);

}  // namespace quorbelui::web
