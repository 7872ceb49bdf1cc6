#include "project/runner/build_tool_request.hpp"

#include <string_view>

namespace quorbelui::cli {
namespace {

namespace fs = std::filesystem;

namespace build_tool_texts {
constexpr std::string_view kPrefix = "quorbelui-build: ";
constexpr std::string_view kUnknown = "unknown argument '";
constexpr std::string_view kMissing = "missing ";
constexpr std::string_view kUsage =
    "; usage: quorbelui-build build --package-path P --product=X --configuration=debug|release "
    "[--build-system native] [--jobs N] [--show-bin-path]";
constexpr std::string_view kConfigFile = "QuorbelUIConfig.cmake";
}  // namespace build_tool_texts

[[noreturn]] void refuseArgument(const std::string& argument) {
  throw BuildToolArgumentError(std::string(build_tool_texts::kPrefix) + std::string(build_tool_texts::kUnknown) + argument + "'");
}

[[noreturn]] void refuseMissing(std::string_view what) {
  throw BuildToolArgumentError(std::string(build_tool_texts::kPrefix) + std::string(build_tool_texts::kMissing) + std::string(what) +
                               std::string(build_tool_texts::kUsage));
}

bool takeValue(std::string_view argument, std::string_view prefix, std::string& into) {
  if (argument.substr(0, prefix.size()) != prefix) return false;
  into = std::string(argument.substr(prefix.size()));
  return true;
}

bool isCount(std::string_view text) {
  return !text.empty() && text.size() < 6 && text.find_first_not_of("0123456789") == std::string_view::npos &&
         text != "0";
}

}  // namespace

fs::path BuildToolRequest::binPath() const { return packagePath / ".build" / configuration; }
fs::path BuildToolRequest::lockPath() const { return packagePath / ".build" / ".lock"; }

BuildToolRequest parseBuildToolArguments(const std::vector<std::string>& arguments) {
  if (arguments.empty()) refuseMissing("the subcommand \"build\"");
  if (arguments[0] != "build") refuseArgument(arguments[0]);
  BuildToolRequest request;
  std::string value;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasNext = i + 1 < arguments.size();
    if (argument == "--package-path" && hasNext && !arguments[i + 1].empty()) {
      request.packagePath = arguments[++i];
    } else if (takeValue(argument, "--product=", value) && !value.empty()) {
      request.product = value;
    } else if (takeValue(argument, "--configuration=", value) && (value == "debug" || value == "release")) {
      request.configuration = value;
    } else if (argument == "--build-system" && hasNext && arguments[i + 1] == "native") {
      ++i;
    } else if (argument == "--jobs" && hasNext && isCount(arguments[i + 1])) {
      request.jobs = arguments[++i];
    } else if (argument == "--show-bin-path") {
      request.showBinPath = true;
    } else {
      refuseArgument(argument);
    }
  }
  if (request.packagePath.empty()) refuseMissing("--package-path");
  if (request.product.empty()) refuseMissing("--product");
  if (request.configuration.empty()) refuseMissing("--configuration");
  std::error_code error;
  fs::path absolute = fs::absolute(request.packagePath, error);
  if (!error) request.packagePath = absolute.lexically_normal();
  return request;
}

std::vector<std::string> configureArguments(const BuildToolRequest& request, const BuildToolSetting& setting) {
  const std::string bin = request.binPath().string();
  std::vector<std::string> arguments = {
      "-S", request.packagePath.string(), "-B", bin, "-G", "Ninja",
      std::string("-DCMAKE_BUILD_TYPE=") + (request.configuration == "release" ? "Release" : "Debug"),
      "-DCMAKE_RUNTIME_OUTPUT_DIRECTORY=" + bin, "-DQuorbelUI_DIR=" + setting.packageConfigFolder.string()};
  if (!setting.cCompiler.empty()) arguments.push_back("-DCMAKE_C_COMPILER=" + setting.cCompiler);
  if (!setting.cxxCompiler.empty()) arguments.push_back("-DCMAKE_CXX_COMPILER=" + setting.cxxCompiler);
  return arguments;
}

std::vector<std::string> buildArguments(const BuildToolRequest& request) {
  std::vector<std::string> arguments = {"--build", request.binPath().string(), "--target", request.product};
  if (request.jobs) {
    arguments.push_back("-j");
    arguments.push_back(*request.jobs);
  }
  return arguments;
}

fs::path packageConfigFolderFor(const fs::path& executable) {
  const fs::path bin = executable.parent_path();
  const fs::path installed = bin.parent_path() / "lib" / "cmake" / "QuorbelUI";
  std::error_code error;
  if (fs::is_regular_file(installed / build_tool_texts::kConfigFile, error)) return installed;
  return bin.parent_path();
}

}  // namespace quorbelui::cli
