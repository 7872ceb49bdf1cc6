#pragma once
// The credential resolver a web session owns. So far it reads secrets from
// the environment it was given (QUORBELUI_WEB_CRED_<NAME>) and closes once;
// the shared file and the command-line tool are kept for the lookups that
// use them.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "web/browser/process_environment.hpp"

namespace quorbelui::web {

class WebCredentials {
 public:
  WebCredentials(EnvironmentTable environment, std::filesystem::path sharedFile,
                 std::optional<std::filesystem::path> onePassword);
  virtual ~WebCredentials() = default;
  WebCredentials(const WebCredentials&) = delete;
  WebCredentials& operator=(const WebCredentials&) = delete;

  // The value of QUORBELUI_WEB_CRED_<name>; none when the variable is unset
  // or the resolver is closed.
  std::optional<std::string> environmentSecret(std::string_view name) const;
  // Marks the resolver closed; concurrent and repeated calls share it.
  virtual void close();
  bool isClosed() const;

  const std::filesystem::path& sharedFile() const { return sharedFile_; }
  const std::optional<std::filesystem::path>& onePassword() const { return onePassword_; }

 private:
  const EnvironmentTable environment_;
  const std::filesystem::path sharedFile_;
  const std::optional<std::filesystem::path> onePassword_;
  mutable std::mutex mutex_;
  bool closed_ = false;
};

}  // namespace quorbelui::web
