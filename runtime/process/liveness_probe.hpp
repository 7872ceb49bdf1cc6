#pragma once
// Does a server accept connections on a Unix-domain socket path right now?
// One connect, closed at once; nothing is written or read.

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <variant>

namespace quorbelui::cli {

struct LivenessProbe {
  struct PathTooLong {
    std::size_t bytes;
    bool operator==(const PathTooLong&) const = default;
  };
  struct SocketCreate {
    int error;
    bool operator==(const SocketCreate&) const = default;
  };
  struct Connect {
    int error;
    bool operator==(const Connect&) const = default;
  };
  using Failure = std::variant<PathTooLong, SocketCreate, Connect>;

  struct Missing {
    int error;
    bool operator==(const Missing&) const = default;
  };
  struct NotChecked {
    bool operator==(const NotChecked&) const = default;
  };
  struct Socket {
    bool operator==(const Socket&) const = default;
  };
  struct NotASocket {
    bool operator==(const NotASocket&) const = default;
  };
  using FileState = std::variant<Missing, NotChecked, Socket, NotASocket>;

  std::string path;
  std::optional<Failure> failure;
  std::chrono::steady_clock::duration elapsed{};
  FileState fileState = NotChecked{};

  bool isLive() const { return !failure; }
  // One line: "live in 0.0001 seconds", or the check that failed with its details.
  std::string summary() const;

  bool operator==(const LivenessProbe&) const = default;
};

// The failure as its case name and labelled payload: "connect(errno: 111)".
std::string describeFailure(const LivenessProbe::Failure& failure);
// What the path names, a final symbolic link not followed.
LivenessProbe::FileState socketFileState(const std::string& path);
// Never fails; every failure is in the record.
LivenessProbe probeLiveness(const std::string& path);
// True when a server accepted; otherwise false, after one entry in the system log.
bool isLive(const std::string& path);

}  // namespace quorbelui::cli
