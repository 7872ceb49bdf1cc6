#include "flows/running/flow_web_sessions.hpp"

#include <string>
#include <system_error>

#include "runtime/environment/private_paths.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/random_id.hpp"
#include "web/browser/process_environment.hpp"
#include "web/session/web_standard_hooks.hpp"

namespace quorbelui::cli {
namespace {

std::filesystem::path privateRoot(std::string_view prefix) {
  std::filesystem::path root =
      std::filesystem::path(temporaryFolder()) / (std::string(prefix) + foundation::randomUuid());
  try {
    foundation::createDirectories(root, foundation::kPrivateFolderMode);
  } catch (...) {
    // The browser launch creates it, privately too, and reports its own failure.
  }
  return root;
}

}  // namespace

FlowWebSessions::FlowWebSessions(std::string_view prefix)
    : root_(privateRoot(prefix)),
      manager_(std::make_unique<web::WebSessionManager>(root_, web::currentProcessEnvironment(),
                                                        web::standardWebSessionHooks())),
      port_(*manager_, {}) {}

FlowWebSessions::~FlowWebSessions() {
  manager_->closeAll();
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

}  // namespace quorbelui::cli
