// Starting the AppKit runner for one verb, and asking it for placeholder names.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "front_ends/appkit/appkit_command.hpp"
#include "runtime/sandbox/command_path.hpp"
#include "runtime/process/bounded_command.hpp"
#include "runtime/sandbox/system_access_denial.hpp"
#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kRunnerNotExecutable = "runner is not an executable file: ";
constexpr std::string_view kTimeoutLead = "runner timeout after ";
constexpr std::string_view kDeniedTimeoutTail =
    " s even with Keychain and network denied; the subject is waiting on something else";
constexpr std::string_view kRunnerUnavailable = "runner unavailable: ";
constexpr std::string_view kRunnerExited = "runner exited ";
constexpr std::string_view kNoOutput = "runner produced no output";
constexpr std::string_view kSandboxRefusalLead =
    "sandbox-exec could not apply the denial, so the subject was not run: ";
// How the sandbox tool starts its own complaints.
constexpr std::string_view kSandboxToolPrefix = "bwrap:";
constexpr std::string_view kUnknownVerb = "unknown verb";
constexpr std::string_view kPlaceholdersLead = "could not learn which inputs of '";
constexpr std::string_view kPlaceholdersMiddle = "' are placeholders: ";
constexpr std::string_view kPlaceholdersNotNames = "runner printed placeholders that are not a JSON array of names";

std::string limitText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string trimmedError(const std::string& bytes) {
  return foundation::isValidUtf8(bytes) ? foundation::trimWhitespace(bytes) : std::string();
}

std::variant<std::string, AppKitCommand::Failed> runPlan(const SystemAccessDenial::Plan& plan, bool denied,
                                                         double timeLimit, std::int64_t outputCap) {
  using Failed = AppKitCommand::Failed;
  std::error_code ignored;
  BoundedCommand::Request request{plan.executable,
                                  plan.arguments,
                                  std::filesystem::current_path(ignored),
                                  plan.environment,
                                  timeLimit,
                                  outputCap,
                                  true,
                                  plan.inheritedVariables};
  BoundedCommand::Result result;
  try {
    result = BoundedCommand::run(request);
  } catch (const BoundedCommand::Failure& failure) {
    if (failure.errorCase() != BoundedCommand::Failure::Case::timeout)
      return Failed{std::string(kRunnerUnavailable) + failure.what()};
    if (denied) return Failed{std::string(kTimeoutLead) + limitText(timeLimit) + std::string(kDeniedTimeoutTail)};
    return Failed{std::string(kTimeoutLead) + limitText(timeLimit) +
                  " s: " + std::string(SystemAccessDenial::timeoutHint)};
  } catch (const std::exception& error) {
    return Failed{std::string(kRunnerUnavailable) + error.what()};
  }
  if (result.code != 0) {
    const std::string error = trimmedError(result.error);
    if (denied && error.rfind(kSandboxToolPrefix, 0) == 0) return Failed{std::string(kSandboxRefusalLead) + error};
    return Failed{std::string(kRunnerExited) + std::to_string(result.code) + (error.empty() ? "" : ": " + error)};
  }
  if (result.output.empty() || !foundation::isValidUtf8(result.output)) return Failed{std::string(kNoOutput)};
  return std::move(result.output);
}

}  // namespace

std::variant<std::string, AppKitCommand::Failed> AppKitCommand::runRunner(const std::string& runnerPath,
                                                                          const std::vector<std::string>& arguments,
                                                                          bool denySystemAccess,
                                                                          const std::string& toolPath, double timeLimit,
                                                                          std::int64_t outputCap) {
  if (!isExecutableFile(runnerPath)) return Failed{std::string(kRunnerNotExecutable) + runnerPath};
  SystemAccessDenial::Planned planned = SystemAccessDenial::plan(runnerPath, arguments, denySystemAccess, toolPath);
  std::variant<std::string, Failed> outcome = Failed{};
  if (const auto* failure = std::get_if<SystemAccessDenial::Failure>(&planned.outcome))
    outcome = Failed{failure->message};
  else
    outcome = runPlan(std::get<SystemAccessDenial::Plan>(planned.outcome), denySystemAccess, timeLimit, outputCap);
  if (planned.scratch) {
    std::error_code ignored;
    std::filesystem::remove_all(*planned.scratch, ignored);
  }
  return outcome;
}

std::variant<std::vector<std::string>, AppKitCommand::Failed> AppKitCommand::placeholderNames(
    const std::string& runnerPath, const std::string& subject) {
  std::variant<std::string, Failed> output =
      runRunner(runnerPath, {"placeholders", subject}, false, std::string(SystemAccessDenial::kSandboxTool), timeLimit,
                outputCap);
  if (const auto* failed = std::get_if<Failed>(&output)) {
    if (failed->message.find(kUnknownVerb) != std::string::npos) return std::vector<std::string>{};
    return Failed{std::string(kPlaceholdersLead) + subject + std::string(kPlaceholdersMiddle) + failed->message};
  }
  try {
    foundation::JsonDocument document = foundation::parseJson(std::get<std::string>(output));
    return foundation::readJsonList<std::string>(document.root(), foundation::JsonPath(), foundation::readString);
  } catch (const std::exception&) {
    return Failed{std::string(kPlaceholdersNotNames)};
  }
}

}  // namespace quorbelui::cli
