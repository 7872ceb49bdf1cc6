#include "witness/launcher/app_launcher.hpp"

#include <algorithm>
#include <csignal>
#include <thread>

#include <unistd.h>

#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/foundation/unicode.hpp"
#include "witness/input/native_input.hpp"
#include "witness/launcher/bus_child.hpp"

namespace quorbelui::witness {
namespace {

bool isDark(const std::optional<std::string>& scheme) { return scheme && foundation::toLowerCase(*scheme) == "dark"; }

}  // namespace

std::vector<std::string> AppLauncher::variantArguments(const std::optional<std::string>& locale,
                                                       const std::optional<std::string>& colorScheme) {
  std::vector<std::string> out;
  if (locale) {
    std::string languages = *locale;
    std::replace(languages.begin(), languages.end(), '_', '-');
    out.insert(out.end(), {"-AppleLanguages", "(" + languages + ")", "-AppleLocale", *locale});
  }
  if (isDark(colorScheme))
    out.insert(out.end(), {"-AppleInterfaceStyle", "Dark"});
  else if (colorScheme)
    out.insert(out.end(), {"-NSRequiresAquaSystemAppearance", "YES"});
  return out;
}

bool AppLauncher::realises(const std::optional<std::string>& colorScheme, bool hostIsDark) {
  return isDark(colorScheme) ? hostIsDark : true;
}

bool AppLauncher::hostIsDark() {
  const char* appearance = std::getenv("QUORBELUI_HOST_APPEARANCE");
  return appearance != nullptr && foundation::toLowerCase(appearance) == "dark";
}

long AppLauncher::start(const std::filesystem::path& application, const std::vector<std::string>& arguments,
                        const std::map<std::string, std::string>& environment) {
  if (!isExecutableFile(application)) throw Failure::notAnApp(application.string());
  try {
    std::unique_ptr<guardian::GuardedProcess> child = spawnOnBus(application, arguments, environment, folder_);
    long pid = child->processIdentifier();
    children_[pid] = std::move(child);
    return pid;
  } catch (const guardian::GuardedProcess::Failure& failure) {
    throw Failure::launchFailed(spawnFailureText(failure));
  }
}

long AppLauncher::launch(const std::filesystem::path& application, const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment, const Surface& surface, double timeout,
                         foundation::CancellationToken token) {
  long pid = start(application, arguments, environment);
  try {
    return waitUntilReadable(pid, surface, timeout, token);
  } catch (...) {
    terminate(pid);
    throw;
  }
}

long AppLauncher::waitUntilReadable(long pid, const Surface& surface, double timeout,
                                    foundation::CancellationToken token) {
  foundation::MainLoop& loop = foundation::MainLoop::main();
  auto seconds = std::chrono::duration<double>(std::max(0.0, std::min(timeout, 1e9)));
  foundation::LoopTime deadline = loop.now() + std::chrono::duration_cast<foundation::LoopDuration>(seconds);
  std::string detail = "no read attempted";
  while (loop.now() < deadline) {
    try {
      reader_.readSurface(pid, surface);
      return pid;
    } catch (const AXReader::Failure& failure) {
      if (failure.errorCase() == AXReader::Failure::Case::notTrusted) throw;
      detail = failure.description();
    }
    // An instance that has ended will never publish anything: no use waiting for it.
    if (std::optional<std::int32_t> code = exitStatus(pid))
      throw Failure::neverReadable("it exited with status " + std::to_string(*code));
    loop.runFor(readPause, token);
    if (token.stop_requested()) throw Failure::cancelled();
  }
  throw Failure::neverReadable(detail);
}

std::optional<std::int32_t> AppLauncher::exitStatus(long pid) {
  auto own = children_.find(pid);
  if (own == children_.end()) return std::nullopt;
  try {
    return own->second->status();
  } catch (const guardian::GuardedProcess::Failure&) {
    // Without its guardian the instance cannot be watched; the deadline still ends the wait.
    return std::nullopt;
  }
}

void AppLauncher::terminate(long pid) {
  auto own = children_.find(pid);
  if (own != children_.end()) {
    try {
      own->second->stop(terminationGrace);
    } catch (const guardian::GuardedProcess::Failure&) {
      // Ending is best effort; the guarded process is still reaped when it goes.
    }
    children_.erase(own);
    return;
  }
  if (pid <= 1 || pid == ::getpid()) return;
  platform::accessibility::BusElementSource source(folder_);
  platform::accessibility::AxResult<platform::accessibility::HelloInfo> hello = source.hello(pid);
  if (!hello.ok() || hello.value->pid != pid) return;
  if (::kill(static_cast<pid_t>(pid), SIGTERM) != 0) return;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(terminationGrace);
  while (std::chrono::steady_clock::now() < deadline) {
    if (!NativeInput::processIsAlive(pid)) return;
    std::this_thread::sleep_for(terminationStep);
  }
  ::kill(static_cast<pid_t>(pid), SIGKILL);
}

}  // namespace quorbelui::witness
