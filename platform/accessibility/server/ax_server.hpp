#pragma once
// Serves one application's socket, <folder>/<pid>.sock. One thread accepts
// and reads; each request is posted to the application's loop, where the
// handler answers it. A peer of another user gets apiDisabled and is closed;
// a line over the limits or out of form gets illegalArgument and closes only
// its connection; connections past the limit are closed at once. The socket
// is removed when the server goes.
//
//   AxServer server(socketPath(folder, ::getpid()), MainLoop::main(),
//                   [&](const AxRequest& request, ServedConnection& to) { to.send(encodeReply(...)); });
//   server.start();

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/accessibility/protocol/bus_messages.hpp"
#include "platform/accessibility/server/served_connection.hpp"
#include "platform/foundation/main_loop.hpp"

namespace quorbelui::platform::accessibility {

class AxServer {
 public:
  using Handler = std::function<void(const AxRequest&, ServedConnection&)>;

  AxServer(std::filesystem::path path, foundation::MainLoop& loop, Handler handler);
  ~AxServer();
  AxServer(const AxServer&) = delete;
  AxServer& operator=(const AxServer&) = delete;

  // Listens (a socket left at the path by an earlier process of this pid is
  // replaced) and starts the thread. Fails with a FileError.
  void start();
  const std::filesystem::path& path() const { return path_; }
  // Pushes an event to every connection that asked to observe. Any thread.
  void broadcast(const BusEvent& event);

 private:
  void serve();
  void accept(std::vector<std::shared_ptr<ServedConnection>>& connections);
  // False when the connection is to be dropped.
  bool readFrom(const std::shared_ptr<ServedConnection>& connection, class LineBuffer& buffer);
  void dispatch(const std::shared_ptr<ServedConnection>& connection, AxRequest request);

  std::filesystem::path path_;
  foundation::MainLoop& loop_;
  std::shared_ptr<Handler> handler_;
  SocketHandle listener_;
  int wake_[2] = {-1, -1};
  std::thread thread_;
  std::mutex observersMutex_;
  std::vector<std::weak_ptr<ServedConnection>> observers_;
};

}  // namespace quorbelui::platform::accessibility
