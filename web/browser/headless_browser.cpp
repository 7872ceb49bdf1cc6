#include "web/browser/headless_browser.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>

#include <unistd.h>

#include "platform/foundation/file_io.hpp"
#include "process-guardian/process/guarded_process.hpp"
#include "process-guardian/process/owned_command_failure.hpp"
#include "web/browser/browser_error_log.hpp"
#include "web/browser/launch_cancelled.hpp"
#include "web/browser/process_environment.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/stoppable_sleep.hpp"

namespace quorbelui::web {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kPortFile = "DevToolsActivePort";
constexpr std::string_view kBrowserTargetPrefix = "/devtools/browser/";
constexpr std::string_view kNoExecutable = "no executable browser at ";
constexpr std::string_view kSpawnFailed = "spawn failed: ";
constexpr std::string_view kDiedEarly = "browser died before publishing its endpoint";
constexpr auto kPortPollInterval = std::chrono::milliseconds(100);
constexpr auto kDeathPollInterval = std::chrono::milliseconds(50);
constexpr double kKillWait = 5;
// Longer waits than this are taken as this; no caller comes near it.
constexpr double kLongestWait = 1e7;

Clock::time_point deadlineAfter(double seconds) {
  if (!(seconds > 0)) return Clock::now();
  auto wait = std::chrono::duration<double>(std::min(seconds, kLongestWait));
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(wait);
}

// The browser's own environment: this process's, without the credential variables.
EnvironmentTable browserEnvironment() { return withoutCredentialVariables(currentProcessEnvironment()); }

// The endpoint the port file announces, once the file is complete: a file
// still being written may lack its target path or hold only part of it.
std::optional<DevtoolsEndpoint> announcedEndpoint(const std::filesystem::path& profileDirectory) {
  std::optional<DevtoolsEndpoint> endpoint = DevtoolsEndpoint::read(profileDirectory);
  if (!endpoint || !endpoint->browserPath.starts_with(kBrowserTargetPrefix)) return std::nullopt;
  return endpoint;
}

void prepareProfile(const std::filesystem::path& profileDirectory) {
  foundation::createDirectories(profileDirectory, foundation::kPrivateFolderMode);
  foundation::removeFile(profileDirectory / kPortFile);
}

std::unique_ptr<LaunchedBrowserProcess> start(const HeadlessBrowser::Options& options) {
  // Chromium refuses to start as root with its sandbox on.
  const bool withoutSandbox = ::geteuid() == 0;
  std::vector<std::string> arguments =
      options.headed ? HeadlessBrowser::headedLaunchArguments(options.profileDirectory, withoutSandbox)
                     : HeadlessBrowser::launchArguments(options.profileDirectory, withoutSandbox);
  const int errorLog = openBrowserErrorLog(options.profileDirectory);
  try {
    guardian::LaunchRequest request{options.browser,      std::move(arguments), std::filesystem::current_path(),
                                    browserEnvironment(), std::nullopt,         std::nullopt,
                                    errorLog};
    auto process = std::make_unique<LaunchedBrowserProcess>(guardian::GuardedProcess::spawn(request));
    ::close(errorLog);
    return process;
  } catch (const guardian::OwnedCommandFailure& failure) {
    ::close(errorLog);
    throw WebBrowserError::launchFailed(std::string(kSpawnFailed) + failure.what());
  } catch (...) {
    ::close(errorLog);
    throw;
  }
}

// The launch error of a browser that exited before announcing its endpoint, with what it said last.
WebBrowserError diedEarly(const std::filesystem::path& profileDirectory) {
  std::string said = lastBrowserErrorLine(profileDirectory);
  return WebBrowserError::launchFailed(std::string(kDiedEarly) + (said.empty() ? "" : ": " + said));
}

// Ends a browser whose launch failed before the failure is reported; a failure
// of the clean-up itself is reported instead.
void killFailedLaunch(LaunchedBrowserProcess& identity) {
  identity.send(SIGKILL);
  if (!awaitOwnedDeath(identity, kKillWait))
    throw WebBrowserError::processRefusedToDie(identity.process().processIdentifier());
  identity.cleanUp();
}

}  // namespace

HeadlessBrowser::HeadlessBrowser(std::int32_t pid, DevtoolsEndpoint endpoint, std::filesystem::path profileDirectory,
                                 bool isHeaded, bool isAttached, std::unique_ptr<BrowserProcessIdentity> process)
    : pid_(pid),
      endpoint_(std::move(endpoint)),
      profileDirectory_(std::move(profileDirectory)),
      isHeaded_(isHeaded),
      isAttached_(isAttached),
      process_(std::move(process)) {}

HeadlessBrowser::~HeadlessBrowser() {
  try {
    if (process_->isRunning()) process_->send(SIGKILL);
  } catch (const std::exception&) {
  }
  try {
    process_->cleanUp();
  } catch (const std::exception&) {
  }
}

std::vector<std::string> HeadlessBrowser::launchArguments(const std::filesystem::path& profileDirectory,
                                                          bool withoutSandbox) {
  std::vector<std::string> arguments{"--headless=new", "--remote-debugging-port=0",
                                     "--user-data-dir=" + profileDirectory.string(), "--window-position=-32000,-32000",
                                     "about:blank"};
  if (withoutSandbox) arguments.insert(arguments.end() - 1, "--no-sandbox");
  return arguments;
}

std::vector<std::string> HeadlessBrowser::headedLaunchArguments(const std::filesystem::path& profileDirectory,
                                                                bool withoutSandbox) {
  std::vector<std::string> arguments = launchArguments(profileDirectory, withoutSandbox);
  std::erase_if(arguments, [](const std::string& argument) {
    return argument.starts_with("--headless") || argument.starts_with("--window-position");
  });
  arguments.insert(arguments.end() - 1, "--no-first-run");
  arguments.insert(arguments.end() - 1, "--no-default-browser-check");
  return arguments;
}

std::unique_ptr<HeadlessBrowser> HeadlessBrowser::launch(const Options& options, std::stop_token cancellation) {
  if (!isExecutableFile(options.browser.string()))
    throw WebBrowserError::launchFailed(std::string(kNoExecutable) + options.browser.string());
  prepareProfile(options.profileDirectory);
  std::unique_ptr<LaunchedBrowserProcess> identity = start(options);
  const std::int32_t pid = identity->process().processIdentifier();
  const Clock::time_point deadline = deadlineAfter(options.discoveryTimeout);

  std::exception_ptr failure;
  try {
    for (;;) {
      if (cancellation.stop_requested()) throw LaunchCancelled::cancelled();
      // Looked at before the port file, so that a port announced just before
      // the browser exited still counts.
      const bool running = identity->isRunning();
      if (std::optional<DevtoolsEndpoint> endpoint = announcedEndpoint(options.profileDirectory))
        return std::make_unique<HeadlessBrowser>(pid, std::move(*endpoint), options.profileDirectory, options.headed,
                                                 false, std::move(identity));
      if (!running) throw diedEarly(options.profileDirectory);
      if (Clock::now() >= deadline)
        throw WebBrowserError::devtoolsNotDiscovered(options.profileDirectory.string(), options.discoveryTimeout);
      if (!sleepUnlessStopped(kPortPollInterval, cancellation)) throw LaunchCancelled::cancelled();
    }
  } catch (...) {
    failure = std::current_exception();
  }
  killFailedLaunch(*identity);
  std::rethrow_exception(failure);
}

std::unique_ptr<HeadlessBrowser> HeadlessBrowser::attached(int port, std::string browserPath,
                                                           std::filesystem::path profileDirectory, std::int32_t pid) {
  return std::make_unique<HeadlessBrowser>(pid, DevtoolsEndpoint{port, std::move(browserPath)},
                                           std::move(profileDirectory), true, true,
                                           std::make_unique<AttachedBrowserProcess>(pid));
}

void HeadlessBrowser::terminate(double grace) {
  if (process_->isRunning()) {
    process_->send(SIGTERM);
    if (!awaitOwnedDeath(*process_, grace)) {
      process_->send(SIGKILL);
      if (!awaitOwnedDeath(*process_, kKillWait)) throw WebBrowserError::processRefusedToDie(pid_);
    }
  }
  process_->cleanUp();
}

bool HeadlessBrowser::awaitExit(double within) { return awaitOwnedDeath(*process_, within); }

bool awaitOwnedDeath(BrowserProcessIdentity& process, double within) {
  const Clock::time_point deadline = deadlineAfter(within);
  while (Clock::now() < deadline) {
    if (!process.isRunning()) return true;
    std::this_thread::sleep_for(kDeathPollInterval);
  }
  return !process.isRunning();
}

}  // namespace quorbelui::web
