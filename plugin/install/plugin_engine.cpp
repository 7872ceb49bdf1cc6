// Carrying out one plug-in request and printing its report.

#include "runtime/output/quorbel_output.hpp"
#include "runtime/output/release_version.hpp"
#include "runtime/sandbox/command_path.hpp"
#include "plugin/install/plugin_command.hpp"
#include "platform/foundation/overloaded.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kErrorPrefix = "quorbelui plugin: ";
constexpr std::string_view kConfigHomeVariable = "XDG_CONFIG_HOME";
constexpr std::string_view kDefaultConfigHome = ".config";

// A path that names no executable file yet: registered all the same (a harness
// may be configured before the program is installed), and reported by status.
// A bare name is left to the harness's own PATH.
bool commandMissing(const std::string& command) {
  return command.find('/') != std::string::npos && !isExecutableFile(command);
}

std::vector<PluginHarness> everyHarnessWhenEmpty(const std::vector<PluginHarness>& targets) {
  if (!targets.empty()) return targets;
  return {kAllPluginHarnesses.begin(), kAllPluginHarnesses.end()};
}

}  // namespace

const fs::path& PluginCommand::baseDirectory(PluginScope scope) const {
  return scope == PluginScope::user ? homeDirectory : projectDirectory;
}

fs::path PluginCommand::configHome() const {
  auto variable = environment.find(std::string(kConfigHomeVariable));
  if (variable != environment.end() && fs::path(variable->second).is_absolute()) return variable->second;
  return homeDirectory / kDefaultConfigHome;
}

std::string PluginCommand::resolvedExecutablePath() const {
  return resolveCommandPath(commandOverride, environment, homeDirectory, runningBinary).path;
}

ExitCode PluginCommand::run(OutputSink& output) const {
  try {
    std::string report = std::visit(
        Overloaded{
            [&](const Status& status) {
              StatusReport result{std::string(ReleaseVersion::current),
                                  std::string(rawValue(status.scope)),
                                  resolvedExecutablePath(),
                                  {}};
              bool missing = commandMissing(result.resolvedCommand);
              for (PluginHarness harness : everyHarnessWhenEmpty(status.targets))
                result.harnesses.push_back(harnessStatus(harness, status.scope, missing));
              return QuorbelOutput::json(result, pretty);
            },
            [&](const Export& request) {
              ExportReport result{std::string(ReleaseVersion::current), fs::absolute(request.outputDirectory).string(),
                                  exportBundle(request.outputDirectory, request.force, false)};
              return QuorbelOutput::json(result, pretty);
            },
            [&](const Install& request) {
              if (request.targets.empty()) throw Failure::noTargets();
              if (request.scope == PluginScope::project)
                for (PluginHarness harness : request.targets)
                  if (!supportsProjectScope(harness)) throw Failure::projectScopeUnsupported(harness);
              CommandPath command = resolveCommandPath(commandOverride, environment, homeDirectory, runningBinary);
              // Configurations are UTF-8 text: another path would be written with replacement characters.
              if (!foundation::isValidUtf8(command.path)) throw Failure::notUtf8();
              InstallReport result{std::string(ReleaseVersion::current),
                                   std::string(rawValue(request.scope)),
                                   request.dryRun,
                                   command.path,
                                   {}};
              if (request.scope == PluginScope::project)
                for (PluginHarness harness : request.targets) refuseProjectLinks(harness);
              for (PluginHarness harness : request.targets)
                result.results.push_back(installHarness(harness, request.scope, command.path, request.dryRun));
              return QuorbelOutput::json(result, pretty);
            },
        },
        action);
    output.writeOut(report);
    return ExitCode::pass;
  } catch (const std::exception& error) {
    output.writeError(std::string(kErrorPrefix) + error.what() + "\n");
    return ExitCode::couldNotVerify;
  }
}

}  // namespace quorbelui::cli
