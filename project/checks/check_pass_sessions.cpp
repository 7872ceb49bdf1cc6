#include "project/checks/check_pass_sessions.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "runtime/environment/private_paths.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/random_id.hpp"
#include "web/browser/process_environment.hpp"
#include "web/session/web_session_manager.hpp"
#include "web/session/web_standard_hooks.hpp"

namespace quorbelui::cli {
namespace {

std::filesystem::path createdPrivateFolder(std::string_view prefix) {
  std::filesystem::path folder =
      std::filesystem::path(temporaryFolder()) / (std::string(prefix) + foundation::randomUuid());
  if (::mkdir(folder.c_str(), foundation::kPrivateFolderMode) != 0)
    throw foundation::FileError::cannotCreateFolder(folder, errno);
  return folder;
}

}  // namespace

CheckPassSessions::CheckPassSessions(std::string_view prefix)
    : folder_(createdPrivateFolder(prefix)),
      manager_(std::make_unique<web::WebSessionManager>(folder_, web::currentProcessEnvironment(),
                                                        web::standardWebSessionHooks())) {}

CheckPassSessions::~CheckPassSessions() = default;

std::vector<std::string> CheckPassSessions::closeAll() {
  std::vector<std::string> failures;
  for (const auto& failure : manager_->closeAll()) failures.emplace_back(failure.what());
  if (failures.empty()) removeFolder(folder_);
  return failures;
}

void CheckPassSessions::removeFolder(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace quorbelui::cli
