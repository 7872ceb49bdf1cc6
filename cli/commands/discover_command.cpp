#include "cli/commands/discover_command.hpp"

#include <cerrno>
#include <system_error>
#include <variant>

#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "front_ends/discover/discover_helper.hpp"
#include "front_ends/discover/screen_census.hpp"
#include "front_ends/discover/subject_emitter.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/json.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kNoProgram = "no quorbelui-discover executable beside this one";
constexpr std::string_view kProgramAt = "quorbelui-discover at ";
constexpr std::string_view kNotACensus = "its output is not a census report";
constexpr std::string_view kNotSubjects = "its output is not a subjects report";
constexpr std::string_view kWrotePrefix = "wrote ";
constexpr std::string_view kCoveredWord = "covered  ";
constexpr std::string_view kUncoveredWord = "UNCOVERED";
constexpr std::string_view kNeedsData = "  (needs data)";
constexpr std::string_view kLexicalScan = "lexical scan";
constexpr std::string_view kTypedCensus = "typed census";
constexpr std::string_view kEveryView = "; every view, helpers included, not only top-level screens)";
constexpr std::string_view kTestableHint =
    "internal views are listed with --testable-import <module> (debug builds) or when made public\n";
constexpr foundation::JsonKeys kSubjectsReportKeys{"path", "subjects"};

// The program's answer: its output, a run that could not produce it, or a reason to fall back.
struct DiscoverAnswer {
  std::string bytes;
};
struct DiscoverFailed {};
struct DiscoverFallback {
  std::string reason;
};
using DiscoverProgramResult = std::variant<DiscoverAnswer, DiscoverFailed, DiscoverFallback>;

DiscoverProgramResult runDiscoverProgram(const DiscoverCommand& command, const std::vector<std::string>& arguments,
                                         OutputSink& output) {
  const std::optional<fs::path> program = command.locateHelper();
  if (!program) return DiscoverFallback{std::string(kNoProgram)};
  DiscoverHelper::Outcome outcome =
      DiscoverHelper::run(*program, arguments, DiscoverHelper::outputCap, DiscoverHelper::timeLimit);
  if (auto* unusable = std::get_if<DiscoverHelper::Unusable>(&outcome))
    return DiscoverFallback{std::string(kProgramAt) + program->string() + ": " + unusable->reason};
  auto& exited = std::get<DiscoverHelper::Exited>(outcome);
  if (!exited.standardError.empty()) output.writeError(exited.standardError);
  if (exited.code == 0) return DiscoverAnswer{std::move(exited.standardOutput)};
  if (!exited.standardOutput.empty() && foundation::isValidUtf8(exited.standardOutput))
    output.writeOut(exited.standardOutput);
  return DiscoverFailed{};
}

fs::path discoverDirectory(const std::string& path) {
  const fs::path directory = fs::absolute(path).lexically_normal();
  std::error_code error;
  if (!fs::is_directory(directory, error)) throw foundation::FileError::cannotRead(directory, ENOENT);
  return directory;
}

std::string censusSummaryText(const ScreenCensus::Report& report) {
  std::string text;
  for (const ScreenCensus::Screen& s : report.screens) {
    text += std::string(s.covered ? kCoveredWord : kUncoveredWord) + " " + std::string(ScreenCensus::rawValue(s.kind)) +
            "  " + s.name + "  " + s.file + ":" + std::to_string(s.line);
    if (s.needsArguments) text += kNeedsData;
    text += "\n";
  }
  text += std::to_string(report.covered) + " of " + std::to_string(report.total) + " views covered (" +
          std::string(report.heuristic ? kLexicalScan : kTypedCensus) + std::string(kEveryView) + "\n";
  return text;
}

std::optional<ScreenCensus::Report> programCensusReport(const std::string& bytes) {
  try {
    return ScreenCensus::reportFromJson(bytes);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool isSubjectsReport(const std::string& text, bool summary) {
  if (!foundation::isValidUtf8(text)) return false;
  if (summary) return text.starts_with(kWrotePrefix);
  try {
    foundation::JsonDocument document = foundation::parseJson(text);
    foundation::JsonMembers<kSubjectsReportKeys> members(document.root(), {});
    std::optional<foundation::JsonValue> subjects = members.optional("subjects");
    std::optional<foundation::JsonValue> path = members.optional("path");
    return subjects && subjects->element().is_array() && path && path->element().is_string();
  } catch (const std::exception&) {
    return false;
  }
}

ExitCode listScreens(const DiscoverCommand& command, OutputSink& output, bool pretty, bool summary) {
  const fs::path directory = discoverDirectory(command.path);
  std::vector<std::string> arguments{"census", directory.string()};
  if (command.uncoveredOnly) arguments.emplace_back("--uncovered-only");
  DiscoverProgramResult result = runDiscoverProgram(command, arguments, output);
  if (std::holds_alternative<DiscoverFailed>(result)) return ExitCode::couldNotVerify;
  std::optional<ScreenCensus::Report> report;
  std::optional<std::string> reason;
  if (auto* answer = std::get_if<DiscoverAnswer>(&result)) {
    report = programCensusReport(answer->bytes);
    if (!report) reason = std::string(kNotACensus);
  } else {
    reason = std::get<DiscoverFallback>(result).reason;
  }
  if (!report) {
    output.writeError(DiscoverHelper::fallbackNotice(*reason));
    report = ScreenCensus::scan(directory, std::nullopt);
  }
  if (command.uncoveredOnly) report = report->uncoveredOnly();
  if (summary)
    output.writeOut(censusSummaryText(*report));
  else
    QuorbelOutput::writeJson(output, *report, pretty);
  return ExitCode::pass;
}

ExitCode emitSubjectsLexically(const DiscoverCommand& command, const fs::path& directory, const fs::path& file,
                               OutputSink& output, bool pretty, bool summary) {
  const ScreenCensus::Report report = ScreenCensus::scan(directory, file);
  const SubjectEmitter::Emission emission = SubjectEmitter::emit(report, command.imports, command.testableImports);
  SubjectEmitter::write(emission, file);
  if (!summary) {
    QuorbelOutput::writeJson(
        output,
        SubjectEmitter::Summary{file.string(), emission.subjects, emission.skippedNeedsData, emission.skippedName,
                                emission.skippedAccess, emission.skippedModule},
        pretty);
    return ExitCode::pass;
  }
  const std::int64_t skipped =
      emission.skippedNeedsData + emission.skippedName + emission.skippedAccess + emission.skippedModule;
  std::string text = "wrote " + std::to_string(emission.subjects.size()) + " subject(s) to " + file.string() +
                     "; skipped " + std::to_string(skipped) +
                     " (needs data: " + std::to_string(emission.skippedNeedsData) +
                     ", not an identifier: " + std::to_string(emission.skippedName) +
                     ", not visible from the runner: " + std::to_string(emission.skippedAccess) +
                     ", in a module not imported: " + std::to_string(emission.skippedModule) + ")\n";
  if (emission.skippedAccess > 0 && command.testableImports.empty() && !command.imports.empty()) text += kTestableHint;
  output.writeOut(text);
  return ExitCode::pass;
}

ExitCode writeSubjectsFile(const DiscoverCommand& command, OutputSink& output, bool pretty, bool summary) {
  SubjectEmitter::validatedModuleNames(command.imports);
  SubjectEmitter::validatedModuleNames(command.testableImports);
  const fs::path directory = discoverDirectory(command.path);
  const fs::path file = fs::absolute(*command.emitSubjects).lexically_normal();
  std::vector<std::string> arguments{"emit-subjects", directory.string(), "--output", file.string()};
  for (const std::string& name : command.imports) arguments.insert(arguments.end(), {"--import", name});
  for (const std::string& name : command.testableImports)
    arguments.insert(arguments.end(), {"--testable-import", name});
  if (summary) arguments.emplace_back("--summary");
  if (pretty) arguments.emplace_back("--pretty");
  DiscoverProgramResult result = runDiscoverProgram(command, arguments, output);
  if (std::holds_alternative<DiscoverFailed>(result)) return ExitCode::couldNotVerify;
  std::string reason;
  if (auto* answer = std::get_if<DiscoverAnswer>(&result)) {
    if (isSubjectsReport(answer->bytes, summary)) {
      output.writeOut(answer->bytes);
      return ExitCode::pass;
    }
    reason = std::string(kNotSubjects);
  } else {
    reason = std::get<DiscoverFallback>(result).reason;
  }
  output.writeError(DiscoverHelper::fallbackNotice(reason));
  return emitSubjectsLexically(command, directory, file, output, pretty, summary);
}

}  // namespace

std::optional<fs::path> DiscoverCommand::defaultLocator() {
  // The folder of the resolved running executable first, then that of the path it was started by.
  if (std::optional<fs::path> found = DiscoverHelper::locate(fs::path(DiscoverHelper::runningExecutable))) return found;
  return DiscoverHelper::locate(DiscoverHelper::invokedPath());
}

ExitCode DiscoverCommand::run(const CommandEnvironment& environment, bool pretty, bool summary) const {
  OutputSink& output = environment.output();
  return CommandRunner::run(output, [&] {
    return emitSubjects ? writeSubjectsFile(*this, output, pretty, summary)
                        : listScreens(*this, output, pretty, summary);
  });
}

}  // namespace quorbelui::cli
