#pragma once
// The browser sessions a flow run or a web recording owns: a session manager
// of its own whose profiles live in a private temporary folder
// ("<prefix><UUID>", 0700). Dropping it closes every session and removes
// the folder.

#include <filesystem>
#include <memory>
#include <string_view>

#include "front_ends/web/web_session_port.hpp"
#include "web/session/web_session_manager.hpp"

namespace quorbelui::cli {

class FlowWebSessions {
 public:
  explicit FlowWebSessions(std::string_view prefix);
  ~FlowWebSessions();
  FlowWebSessions(const FlowWebSessions&) = delete;
  FlowWebSessions& operator=(const FlowWebSessions&) = delete;

  const std::filesystem::path& root() const { return root_; }
  web::WebSessionManager& manager() { return *manager_; }
  WebSessionPort& port() { return port_; }

 private:
  std::filesystem::path root_;
  std::unique_ptr<web::WebSessionManager> manager_;
  ManagerWebSessionPort port_;
};

}  // namespace quorbelui::cli
