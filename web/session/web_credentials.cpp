#include "web/session/web_credentials.hpp"

#include <cstdlib>
#include <thread>

#include "platform/foundation/random_id.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/session/shared_credentials_file.hpp"
#include "web/web_timeout_scale.hpp"

namespace quorbelui::web {
namespace {

constexpr std::string_view kWebCredentialsEnvironmentPrefix = "QUORBELUI_WEB_CRED_";
constexpr std::string_view kToolVariable = "QUORBELUI_WEB_OP";
constexpr std::string_view kToolReferencePrefix = "op://";
constexpr const char* kInstallPaths[] = {"/opt/homebrew/bin/op", "/usr/local/bin/op", "/usr/bin/op"};
constexpr const char* kSharedFile = "Projects/.env.shared";
constexpr std::size_t kLongestName = 100;
constexpr double kToolDeadlineSeconds = 30;

std::optional<std::filesystem::path> toolOverride(const EnvironmentTable& environment,
                                                  std::optional<std::filesystem::path> passed) {
  const auto found = environment.find(std::string(kToolVariable));
  if (found == environment.end()) return passed;
  if (found->second.empty()) return std::nullopt;
  return std::filesystem::path(found->second);
}

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isValidName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName) return false;
  for (char c : name)
    if (!isNameCharacter(c)) return false;
  return true;
}

std::string variableName(std::string_view name) {
  std::string variable(kWebCredentialsEnvironmentPrefix);
  for (char c : name) variable += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return variable;
}

}  // namespace

WebCredentials::WebCredentials(EnvironmentTable environment, std::filesystem::path sharedFile,
                               std::optional<std::filesystem::path> onePassword)
    : environment_(std::move(environment)),
      sharedFile_(std::move(sharedFile)),
      onePassword_(toolOverride(environment_, std::move(onePassword))) {}

WebCredentials::~WebCredentials() {
  const std::lock_guard lock(mutex_);
  for (auto& [id, run] : operations_) run.cancel->request_stop();
}

std::optional<std::filesystem::path> WebCredentials::installedOnePassword() {
  for (const char* path : kInstallPaths)
    if (isExecutableFile(path)) return std::filesystem::path(path);
  return std::nullopt;
}

std::unique_ptr<WebCredentials> WebCredentials::forSession(EnvironmentTable environment) {
  const char* home = std::getenv("HOME");
  const std::filesystem::path folder = home != nullptr ? std::filesystem::path(home) : std::filesystem::path();
  return std::make_unique<WebCredentials>(std::move(environment), folder / kSharedFile, installedOnePassword());
}

void WebCredentials::throwIfEnded(const std::stop_token& stop) const {
  const std::lock_guard lock(mutex_);
  if (closed_ || stop.stop_requested()) throw WebBrowserError::credentialUnavailable();
}

std::string WebCredentials::resolve(std::string_view reference, std::stop_token stop) {
  throwIfEnded(stop);
  std::optional<std::string> candidate;
  if (reference.starts_with(kToolReferencePrefix)) {
    candidate = std::string(reference);
  } else {
    if (!isValidName(reference)) throw WebBrowserError::credentialUnavailable();
    const std::string variable = variableName(reference);
    const auto found = environment_.find(variable);
    candidate = found != environment_.end() ? std::optional(found->second) : sharedFileValue(sharedFile_, variable);
  }

  if (candidate && candidate->starts_with(kToolReferencePrefix)) {
    if (!onePassword_) throw WebBrowserError::credentialUnavailable();
    return runTool({"read", *candidate, "--no-newline"}, stop);
  }
  if (onePassword_) {
    try {
      return runTool({"item", "get", std::string(reference), "--fields", "label=password", "--reveal"}, stop);
    } catch (const WebBrowserError&) {
      throwIfEnded(stop);
    }
  }
  if (!candidate || candidate->empty()) throw WebBrowserError::credentialUnavailable();
  return *candidate;
}

std::string WebCredentials::runTool(const std::vector<std::string>& arguments, std::stop_token stop) {
  std::string id = foundation::randomUuid();
  CredentialToolRun run;
  {
    // The check of `closed_` and the registration happen under one lock, so
    // no run registers once a close has begun.
    const std::lock_guard lock(mutex_);
    if (closed_ || stop.stop_requested()) throw WebBrowserError::credentialUnavailable();
    EnvironmentTable childEnvironment = withoutCredentialVariables(environment_);
    run = startCredentialTool(*onePassword_, arguments, childEnvironment, kToolDeadlineSeconds * webTimeoutScale());
    operations_.emplace(id, run);
  }
  std::string text;
  {
    const std::stop_callback forward(stop, [cancel = run.cancel] { cancel->request_stop(); });
    try {
      text = run.worker.get();
    } catch (...) {
      throw WebBrowserError::credentialUnavailable();
    }
  }
  const std::lock_guard lock(mutex_);
  operations_.erase(id);
  if (closed_ || stop.stop_requested()) throw WebBrowserError::credentialUnavailable();
  return text;
}

std::optional<std::string> WebCredentials::environmentSecret(std::string_view name) const {
  if (isClosed()) return std::nullopt;
  const auto found = environment_.find(std::string(kWebCredentialsEnvironmentPrefix) + std::string(name));
  if (found == environment_.end()) return std::nullopt;
  return found->second;
}

void WebCredentials::close() {
  std::unique_lock lock(mutex_);
  const bool joining = closingTask_.has_value();
  if (!joining) {
    closed_ = true;
    for (auto& [id, run] : operations_) run.cancel->request_stop();
    closingTask_ = std::async(std::launch::async, &WebCredentials::closingRun, operations_).share();
  }
  const std::shared_future<Answers> task = *closingTask_;
  lock.unlock();
  const Answers& answers = task.get();
  lock.lock();
  if (!joining) {
    for (const auto& [id, stopped] : answers)
      if (stopped) operations_.erase(id);
    closingTask_.reset();
  }
  for (const auto& [id, stopped] : answers)
    if (!stopped) throw WebBrowserError::credentialUnavailable();
}

WebCredentials::Answers WebCredentials::closingRun(std::map<std::string, CredentialToolRun> runs) {
  std::mutex mutex;
  Answers answers;
  {
    std::vector<std::jthread> children;
    for (const auto& [id, run] : runs)
      children.emplace_back([&, id = id, run = run] {
        bool stopped = true;
        try {
          stopCredentialTool(*run.process);
          run.worker.wait();
        } catch (...) {
          stopped = false;
        }
        const std::lock_guard lock(mutex);
        answers[id] = stopped;
      });
  }
  return answers;
}

bool WebCredentials::isClosed() const {
  const std::lock_guard lock(mutex_);
  return closed_;
}

}  // namespace quorbelui::web
