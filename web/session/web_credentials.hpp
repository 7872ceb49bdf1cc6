#pragma once
// The credential resolver a web session owns: it turns a credential
// reference (a short name, or an "op://" reference of the password tool)
// into the secret text typed into a page. A name is looked up as
// QUORBELUI_WEB_CRED_<NAME> in the environment it was given, then in the
// shared file; the password tool, when there is one, reads "op://" values
// and looks the name up as an item first. Every failure is the one
// credentialUnavailable error, which carries neither reference nor value;
// nothing is cached or logged.
//
// Any thread may call it. Its table of tool runs sits under one mutex that is
// never held while a run is awaited; every run still registered has its
// child stopped by close().

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "web/browser/process_environment.hpp"
#include "web/session/credential_tool_run.hpp"

namespace quorbelui::web {

class WebCredentials {
 public:
  // QUORBELUI_WEB_OP in the environment overrides the tool: a non-empty
  // value names it (unchecked), an empty one means no tool.
  WebCredentials(EnvironmentTable environment, std::filesystem::path sharedFile,
                 std::optional<std::filesystem::path> onePassword);
  // Cancels the runs still going and waits for their children to be stopped.
  virtual ~WebCredentials();
  WebCredentials(const WebCredentials&) = delete;
  WebCredentials& operator=(const WebCredentials&) = delete;

  // The first executable among the tool's standard install paths.
  static std::optional<std::filesystem::path> installedOnePassword();
  // The resolver of a new session: the environment, "Projects/.env.shared"
  // under $HOME and the installed tool.
  static std::unique_ptr<WebCredentials> forSession(EnvironmentTable environment);

  // The secret text of the reference; stops when asked through the token.
  std::string resolve(std::string_view reference, std::stop_token stop = {});
  // The value of QUORBELUI_WEB_CRED_<name> in the environment alone; none
  // when the variable is unset or the resolver is closed.
  std::optional<std::string> environmentSecret(std::string_view name) const;
  // Marks the resolver closed and stops every registered tool child;
  // concurrent calls share one closing run. Fails with credentialUnavailable
  // when a child could not be stopped (a later call tries again).
  virtual void close();
  bool isClosed() const;

  const std::filesystem::path& sharedFile() const { return sharedFile_; }
  const std::optional<std::filesystem::path>& onePassword() const { return onePassword_; }

 private:
  using Answers = std::map<std::string, bool>;

  std::string runTool(const std::vector<std::string>& arguments, std::stop_token stop);
  void throwIfEnded(const std::stop_token& stop) const;
  static Answers closingRun(std::map<std::string, CredentialToolRun> runs);

  const EnvironmentTable environment_;
  const std::filesystem::path sharedFile_;
  const std::optional<std::filesystem::path> onePassword_;

  mutable std::mutex mutex_;
  std::map<std::string, CredentialToolRun> operations_;
  bool closed_ = false;
  std::optional<std::shared_future<Answers>> closingTask_;
};

}  // namespace quorbelui::web
