#include "project/runner/project_runner.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <signal.h>
#include <unistd.h>

#include <simdjson.h>

#include "runtime/output/output_sink.hpp"
#include "project/checks/project_scenarios.hpp"
#include "project/runner/consumer_build.hpp"
#include "project/runner/project_runner_failure.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/process_environment.hpp"

namespace quorbelui::cli::ProjectRunner {
namespace {

namespace fs = std::filesystem;

namespace project_runner_texts {
constexpr std::string_view kDelegatedBack =
    "project runner delegated back to quorbelui; use QuorbelUIRunner.main(registry:)";
constexpr std::string_view kStockLauncher =
    "project runner is the stock launcher; compile a consumer using QuorbelUIRunner.main(registry:)";
constexpr std::string_view kMissingRunner = "project runner is missing or not executable: ";
constexpr std::string_view kBuildFirst = "; build the consumer's runner first";
constexpr std::string_view kCannotPrepare = "could not prepare project runner: ";
constexpr std::string_view kCannotExecute = "could not execute project runner: ";
constexpr std::string_view kProgramPrefix = "quorbelui: ";
}  // namespace project_runner_texts
using namespace project_runner_texts;

// The bin-path lookup of the hand-over waits at most this long.
constexpr double kHandOverBinPathLimit = 60;

bool isHelpOrVersion(const std::string& argument) {
  return argument == "--help" || argument == "-h" || argument == "--version";
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

fs::path resolved(const fs::path& path) {
  std::error_code error;
  fs::path answer = fs::weakly_canonical(path, error);
  return (error ? path : answer).lexically_normal();
}

// The components of a path as written: "." kept, empty ones (a trailing "/") left out.
std::vector<std::string> componentsOf(const std::string& path, bool dropDots) {
  std::vector<std::string> components;
  for (const fs::path& part : fs::path(path)) {
    std::string text = part.string();
    if (text.empty() || (dropDots && text == ".")) continue;
    components.push_back(text);
  }
  return components;
}

std::string trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

bool isBuildProductLayout(const std::vector<std::string>& runner, const std::vector<std::string>& package,
                          std::string_view product) {
  if (runner.size() <= package.size() || !std::equal(package.begin(), package.end(), runner.begin())) return false;
  std::vector<std::string> rest(runner.begin() + static_cast<std::ptrdiff_t>(package.size()), runner.end());
  if (rest.size() < 3 || rest.front() != ".build" || rest.back() != product) return false;
  const std::string& configuration = rest[rest.size() - 2];
  if (configuration != "debug" && configuration != "release") return false;
  if (rest.size() == 3) return true;
  return rest.size() == 4 && rest[1].find('-') != std::string::npos;
}

[[noreturn]] void failWithErrno(std::string_view prefix, int number) {
  throw ProjectRunnerFailure(std::string(prefix) + std::strerror(number));
}

// Every signal back to its default disposition and none blocked: the runner
// starts as a freshly started program would.
void restoreSignals() {
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  sigemptyset(&defaults.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal)
    if (signal != SIGKILL && signal != SIGSTOP) ::sigaction(signal, &defaults, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace

bool shouldForward(const std::vector<std::string>& arguments) {
  if (std::any_of(arguments.begin(), arguments.end(), isHelpOrVersion)) return false;
  auto subcommand = std::find_if(arguments.begin(), arguments.end(),
                                 [](const std::string& argument) { return !startsWith(argument, "-"); });
  const std::string name = subcommand == arguments.end() ? "list" : *subcommand;
  if (name == "sweep" && std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        return argument == "--app" || argument == "--pid" || startsWith(argument, "--app=") ||
               startsWith(argument, "--pid=");
      }))
    return false;
  return std::find(forwardedSubcommands.begin(), forwardedSubcommands.end(), name) != forwardedSubcommands.end();
}

bool isStockDaemonStart(const std::vector<std::string>& arguments,
                        const std::map<std::string, std::string>& environment) {
  if (arguments.size() < 2 || arguments[0] != "daemon" || arguments[1] != "start") return false;
  auto stock = environment.find(kStockDaemonVariable);
  return stock != environment.end() && stock->second == "1";
}

std::optional<Destination> destination(const fs::path& startingAt, const fs::path& runningBinary,
                                       bool alreadyDelegated, const std::optional<fs::path>& catalogRoot) {
  if (alreadyDelegated) throw ProjectRunnerFailure(std::string(kDelegatedBack));
  std::optional<fs::path> root = ProjectScenarios::findProjectRoot(startingAt);
  if (!root) return std::nullopt;
  std::optional<fs::path> declared = ProjectScenarios::declaredRunnerStrict(*root);
  if (!declared) return std::nullopt;
  const fs::path runner = resolved(*declared);
  const fs::path running = resolved(runningBinary);
  const bool catalogueProject = catalogRoot && resolved(*root) == resolved(*catalogRoot);
  if (runner == running) {
    if (catalogueProject) return std::nullopt;
    throw ProjectRunnerFailure(std::string(kStockLauncher));
  }
  if (catalogueProject) {
    const std::string outputs = (resolved(*root) / ".build").string() + "/";
    if (startsWith(runner.string(), outputs) && startsWith(running.string(), outputs) &&
        runner.filename() == running.filename())
      return std::nullopt;
  }
  requireExecutableRunner(runner);
  return Destination{runner, *root};
}

void requireExecutableRunner(const fs::path& runner) {
  std::error_code error;
  if (!fs::exists(runner, error) || fs::is_directory(runner, error) || ::access(runner.c_str(), X_OK) != 0)
    throw ProjectRunnerFailure(std::string(kMissingRunner) + runner.string() + std::string(kBuildFirst));
}

bool runnerIsBuildProduct(const fs::path& projectRoot, std::string_view product) {
  try {
    const std::string text = foundation::readFile(
        projectRoot / ProjectScenarios::configDirectory / ProjectScenarios::configFile,
        ProjectScenarios::maximumManifestBytes);
    simdjson::dom::parser parser;
    simdjson::dom::object manifest;
    if (parser.parse(text).get_object().get(manifest) != simdjson::SUCCESS) return false;
    std::string_view runner;
    if (manifest["runner"].get_string().get(runner) != simdjson::SUCCESS) return false;
    std::string_view packagePath;
    std::vector<std::string> package;
    if (manifest["buildPackagePath"].get_string().get(packagePath) == simdjson::SUCCESS)
      package = componentsOf(std::string(packagePath), true);
    return isBuildProductLayout(componentsOf(trimmed(runner), false), package, product);
  } catch (const std::exception&) {
    return false;
  }
}

fs::path runningExecutable() {
  std::error_code error;
  fs::path self = fs::canonical("/proc/self/exe", error);
  return error ? fs::path() : self;
}

InterruptedExit interruptedExit(const std::string& description, int signal) {
  return {std::string(kProgramPrefix) + description + "\n", 128 + signal};
}

std::vector<std::string> argumentsForRunner(std::vector<std::string> arguments, const fs::path& start) {
  if (arguments.empty()) return arguments;
  auto madeAbsolute = [&](const std::string& path) {
    return path.empty() || fs::path(path).is_absolute() ? path : (start / path).lexically_normal().string();
  };
  const std::string name = arguments[0];
  for (std::size_t at = 1; at < arguments.size(); ++at) {
    std::string& argument = arguments[at];
    if (name == "explore") {
      if (argument == "--out" && at + 1 < arguments.size())
        arguments[at + 1] = madeAbsolute(arguments[at + 1]), ++at;
      else if (startsWith(argument, "--out="))
        argument = "--out=" + madeAbsolute(argument.substr(6));
    } else if (name == "flow") {
      if (argument == "--format") {
        ++at;
      } else if (argument == "--") {
        if (at + 1 < arguments.size()) arguments[at + 1] = madeAbsolute(arguments[at + 1]);
        break;
      } else if (!startsWith(argument, "-")) {
        argument = madeAbsolute(argument);
        break;
      }
    }
  }
  return arguments;
}

void forwardIfDeclared(const std::vector<std::string>& arguments) {
  const std::map<std::string, std::string> environment = foundation::processEnvironment();
  if (isStockDaemonStart(arguments, environment) || !shouldForward(arguments)) return;
  std::error_code error;
  const fs::path start = fs::current_path(error);
  const bool delegated = environment.count(kDelegatedVariable) != 0;
  if (delegated) throw ProjectRunnerFailure(std::string(kDelegatedBack));
  std::optional<fs::path> built;
  if (std::optional<fs::path> root = ProjectScenarios::findProjectRoot(start)) {
    try {
      buildConsumer(*root, std::nullopt, buildTool(), [] { return false; });
      std::optional<ProjectScenarios::BuildConfiguration> configuration = ProjectScenarios::buildConfiguration(*root);
      if (configuration && runnerIsBuildProduct(*root, configuration->product))
        built = resolveBuiltRunner(*configuration, *root, buildTool(), environment, kHandOverBinPathLimit);
    } catch (const ProjectRunnerFailure& failure) {
      if (!failure.interruption()) throw;
      InterruptedExit exit = interruptedExit(failure.what(), *failure.interruption());
      writeToStandardError(exit.message);
      std::exit(exit.status);
    }
  }
  std::optional<Destination> target = destination(start, runningExecutable(), delegated, std::nullopt);
  if (!target) return;
  executeRunner(built.value_or(target->executable), target->projectRoot, argumentsForRunner(arguments, start));
}

void executeRunner(const fs::path& executable, const fs::path& projectRoot, const std::vector<std::string>& arguments) {
  if (::chdir(projectRoot.c_str()) != 0) failWithErrno(kCannotPrepare, errno);
  if (::setenv(kDelegatedVariable, projectRoot.c_str(), 1) != 0) failWithErrno(kCannotPrepare, errno);
  std::vector<std::string> strings;
  strings.reserve(arguments.size() + 1);
  strings.push_back(executable.string());
  strings.insert(strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : strings) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  std::fflush(stderr);
  restoreSignals();
  ::execv(executable.c_str(), argv.data());
  const int failure = errno;
  // The program goes on: SIGPIPE is ignored again, as at its entry.
  ::signal(SIGPIPE, SIG_IGN);
  failWithErrno(kCannotExecute, failure);
}

}  // namespace quorbelui::cli::ProjectRunner
