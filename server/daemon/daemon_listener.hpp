#pragma once
// The listening socket of the daemon: taking a path over (refusing to
// displace a live server, clearing a stale socket file), binding it private,
// and removing at the end only the socket that this process bound.

#include <optional>
#include <string>

#include "runtime/process/bound_socket.hpp"

namespace quorbelui::cli {

class DaemonListener {
 public:
  // Creates, binds and listens. Two processes taking the same path over are
  // ordered by the socket's lock (BoundSocket). Fails with a TransportError,
  // or a FileError when the folder or the lock file cannot be created.
  static DaemonListener open(const std::string& path);

  DaemonListener(DaemonListener&& other) noexcept;
  DaemonListener& operator=(DaemonListener&&) = delete;
  DaemonListener(const DaemonListener&) = delete;
  ~DaemonListener();

  int descriptor() const { return descriptor_; }
  const BoundSocket& socket() const { return socket_; }
  // False once the path names anything but our socket.
  bool stillBound() const { return socket_.isStillBound(); }

  // Closes the descriptor and removes the socket file while it is ours, with
  // its lock file.
  void close();

 private:
  // Clears the path, binds and listens; the caller holds the lock.
  static DaemonListener bindHeld(const std::string& path);

  DaemonListener(int descriptor, BoundSocket socket) : descriptor_(descriptor), socket_(std::move(socket)) {}

  int descriptor_;
  BoundSocket socket_;
};

}  // namespace quorbelui::cli
