#include "witness/launcher/bus_child.hpp"

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/foundation/process_environment.hpp"

namespace quorbelui::witness {

bool isExecutableFile(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::unique_ptr<guardian::GuardedProcess> spawnOnBus(const std::filesystem::path& executable,
                                                     const std::vector<std::string>& arguments,
                                                     const std::map<std::string, std::string>& environment,
                                                     const std::filesystem::path& folder) {
  // The child serves our folder; made here so that it is ours before the first read.
  platform::accessibility::prepareBusFolder(folder);
  guardian::LaunchRequest request;
  request.executable = executable;
  request.arguments = arguments;
  request.directory = std::filesystem::current_path();
  request.environment = foundation::processEnvironment();
  request.environment["QUORBELUI_AX_DIR"] = folder.string();
  for (const auto& [key, value] : environment) request.environment[key] = value;
  request.environment["QUORBELUI_AX_ACTIVATE"] = "0";
  return guardian::GuardedProcess::spawn(request);
}

std::string spawnFailureText(const guardian::GuardedProcess::Failure& failure) {
  int code = failure.errnoValue();
  return code != 0 ? std::strerror(code) : failure.what();
}

}  // namespace quorbelui::witness
