#include "web/browser/process_environment.hpp"

#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace quorbelui::web {
namespace {

constexpr std::string_view kCredentialPrefix = "QUORBELUI_WEB_CRED_";

}  // namespace

EnvironmentTable currentProcessEnvironment() {
  EnvironmentTable table;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    auto equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    table.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
  }
  return table;
}

EnvironmentTable withoutCredentialVariables(EnvironmentTable environment) {
  std::erase_if(environment, [](const auto& entry) { return entry.first.starts_with(kCredentialPrefix); });
  return environment;
}

bool isExecutableFile(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return ::access(path.c_str(), X_OK) == 0;
}

}  // namespace quorbelui::web
