#include "web/session/web_credentials.hpp"

namespace quorbelui::web {
namespace {

constexpr std::string_view kEnvironmentPrefix = "QUORBELUI_WEB_CRED_";

}  // namespace

WebCredentials::WebCredentials(EnvironmentTable environment, std::filesystem::path sharedFile,
                               std::optional<std::filesystem::path> onePassword)
    : environment_(std::move(environment)), sharedFile_(std::move(sharedFile)), onePassword_(std::move(onePassword)) {}

std::optional<std::string> WebCredentials::environmentSecret(std::string_view name) const {
  if (isClosed()) return std::nullopt;
  const auto found = environment_.find(std::string(kEnvironmentPrefix) + std::string(name));
  if (found == environment_.end()) return std::nullopt;
  return found->second;
}

void WebCredentials::close() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
}

bool WebCredentials::isClosed() const {
  const std::lock_guard lock(mutex_);
  return closed_;
}

}  // namespace quorbelui::web
