#pragma once
// The command line of `quorbelui-build`, the build tool of projects' runner
// programs, and the cmake runs it makes of it:
//
//   build --package-path P --product=X --configuration=debug|release
//         [--build-system native] [--jobs N] [--show-bin-path]
//
// The package is configured once into P/.build/<configuration> (Ninja, the
// product in that folder, this installation's package found), then the
// product is built there.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

// "quorbelui-build: …", exit status 2.
class BuildToolArgumentError : public Error {
 public:
  using Error::Error;
};

struct BuildToolRequest {
  std::filesystem::path packagePath;
  std::string product;
  std::string configuration;  // "debug" or "release"
  std::optional<std::string> jobs;
  bool showBinPath = false;

  // P/.build/<configuration>
  std::filesystem::path binPath() const;
  // P/.build/.lock
  std::filesystem::path lockPath() const;
};

// The compilers a consumer is built with, and the folder of this installation's package.
struct BuildToolSetting {
  std::filesystem::path packageConfigFolder;
  std::string cCompiler;
  std::string cxxCompiler;
};

// Throws BuildToolArgumentError.
BuildToolRequest parseBuildToolArguments(const std::vector<std::string>& arguments);

// The cmake configuration run (arguments after "cmake").
std::vector<std::string> configureArguments(const BuildToolRequest& request, const BuildToolSetting& setting);
// The cmake build run (arguments after "cmake").
std::vector<std::string> buildArguments(const BuildToolRequest& request);

// The folder of QuorbelUIConfig.cmake for a build tool at `executable`: the
// installed lib/cmake/QuorbelUI beside its bin/ folder, else the build tree
// above the program's folder.
std::filesystem::path packageConfigFolderFor(const std::filesystem::path& executable);

}  // namespace quorbelui::cli
