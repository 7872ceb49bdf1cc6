#include "runtime/process/liveness_probe.hpp"

#include <cstring>
#include <mutex>
#include <string_view>

#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

#include "runtime/process/unix_socket_address.hpp"
#include "platform/foundation/number_text.hpp"
#include "platform/foundation/overloaded.hpp"

namespace quorbelui::cli {
namespace {

constexpr const char* kLogIdentity = "dev.quorbelui.cli";
constexpr const char* kLogEntry = "daemon-transport: isLive=false path=%s %s failure=%s";

std::string secondsText(std::chrono::steady_clock::duration elapsed) {
  return foundation::platformDescription(std::chrono::duration<double>(elapsed).count()) + " seconds";
}

std::string errorText(int error) { return std::to_string(error) + " (" + std::strerror(error) + ")"; }

std::string stateText(const LivenessProbe::FileState& state) {
  return std::visit(
      Overloaded{
          [](const LivenessProbe::Missing& m) { return "missing(errno: " + std::to_string(m.error) + ")"; },
          [](const LivenessProbe::NotChecked&) { return std::string("notChecked"); },
          [](const LivenessProbe::Socket&) { return std::string("socket"); },
          [](const LivenessProbe::NotASocket&) { return std::string("notASocket"); },
      },
      state);
}

void writeLogEntry(const LivenessProbe& probe) {
  static std::once_flag opened;
  std::call_once(opened, [] { ::openlog(kLogIdentity, LOG_PID, LOG_USER); });
  ::syslog(LOG_NOTICE, kLogEntry, probe.path.c_str(), probe.summary().c_str(), describeFailure(*probe.failure).c_str());
}

}  // namespace

std::string LivenessProbe::summary() const {
  std::string elapsedText = secondsText(elapsed);
  if (!failure) return "live in " + elapsedText;
  return std::visit(Overloaded{
                        [&](const PathTooLong& f) {
                          return "check=path-length bytes=" + std::to_string(f.bytes) + " elapsed=" + elapsedText;
                        },
                        [&](const SocketCreate& f) {
                          return "check=socket() errno=" + errorText(f.error) + " elapsed=" + elapsedText;
                        },
                        [&](const Connect& f) {
                          return "check=connect() errno=" + errorText(f.error) + " file=" + stateText(fileState) +
                                 " elapsed=" + elapsedText;
                        },
                    },
                    *failure);
}

std::string describeFailure(const LivenessProbe::Failure& failure) {
  return std::visit(
      Overloaded{
          [](const LivenessProbe::PathTooLong& f) { return "pathTooLong(bytes: " + std::to_string(f.bytes) + ")"; },
          [](const LivenessProbe::SocketCreate& f) { return "socketCreate(errno: " + std::to_string(f.error) + ")"; },
          [](const LivenessProbe::Connect& f) { return "connect(errno: " + std::to_string(f.error) + ")"; },
      },
      failure);
}

LivenessProbe::FileState socketFileState(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return LivenessProbe::Missing{errno};
  if (S_ISSOCK(info.st_mode)) return LivenessProbe::Socket{};
  return LivenessProbe::NotASocket{};
}

LivenessProbe probeLiveness(const std::string& path) {
  auto start = std::chrono::steady_clock::now();
  LivenessProbe probe{path, std::nullopt, {}, LivenessProbe::NotChecked{}};
  auto finish = [&](std::optional<LivenessProbe::Failure> failure) {
    probe.elapsed = std::chrono::steady_clock::now() - start;
    probe.failure = failure;
    if (failure) probe.fileState = socketFileState(path);
    return probe;
  };
  if (path.size() > kMaximumSocketPathBytes) return finish(LivenessProbe::PathTooLong{path.size()});
  int fd = openUnixStreamSocket();
  if (fd < 0) return finish(LivenessProbe::SocketCreate{errno});
  int error = connectUnixSocket(fd, path);
  probe = error != 0 ? finish(LivenessProbe::Connect{error}) : finish(std::nullopt);
  ::close(fd);
  return probe;
}

bool isLive(const std::string& path) {
  LivenessProbe probe = probeLiveness(path);
  if (probe.isLive()) return true;
  writeLogEntry(probe);
  return false;
}

}  // namespace quorbelui::cli
