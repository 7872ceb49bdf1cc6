#include "cli/commands/inspect_command.hpp"

#include <algorithm>

#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/unicode.hpp"
#include "witness/acting/ax_action.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kUnknownAction = "unknown or incomplete action '";
constexpr std::string_view kVerbsLead = "' \u2014 verbs: ";
constexpr std::string_view kVerbsTail = " (set-value and type need --value; scroll-to needs --value in 0...1)";
constexpr std::string_view kActNeedsPath = "--act needs --path <structuralPath> (read the tree first to find it)";
constexpr std::string_view kPressedKey = "pressed";
constexpr std::string_view kActedKey = "acted";
constexpr std::string_view kPathKey = "path";
constexpr std::string_view kNoSurfaceLead = "no surface of pid ";
constexpr std::string_view kNoSurfaceMiddle = " could be read: ";

struct PressedDocument {
  std::string pressed;
};
void writeJson(foundation::JsonWriter& out, const PressedDocument& document) {
  out.beginObject();
  out.key(kPressedKey);
  out.string(document.pressed);
  out.endObject();
}

struct ActedDocument {
  std::string acted;
  std::string path;
};
void writeJson(foundation::JsonWriter& out, const ActedDocument& document) {
  out.beginObject();
  out.key(kActedKey);
  out.string(document.acted);
  out.key(kPathKey);
  out.string(document.path);
  out.endObject();
}

struct SurfaceList {
  std::vector<witness::SurfaceTree> entries;
};
void writeJson(foundation::JsonWriter& out, const SurfaceList& list) {
  foundation::writeJsonArray(out, list.entries,
                             [](foundation::JsonWriter& o, const witness::SurfaceTree& entry) { writeJson(o, entry); });
}

std::string joinedVerbs() {
  std::string text;
  for (const std::string& verb : witness::AXAction::verbs()) text += (text.empty() ? "" : ", ") + verb;
  return text;
}

}  // namespace

InspectProblem InspectProblem::unknownAction(const std::string& verb) {
  return {Case::unknownAction,
          std::string(kUnknownAction) + verb + std::string(kVerbsLead) + joinedVerbs() + std::string(kVerbsTail)};
}
InspectProblem InspectProblem::actNeedsPath() { return {Case::actNeedsPath, std::string(kActNeedsPath)}; }
InspectProblem InspectProblem::noSurfaceRead(long pid, const std::vector<witness::SurfaceTree>& entries) {
  std::string text = std::string(kNoSurfaceLead) + std::to_string(pid) + std::string(kNoSurfaceMiddle);
  for (std::size_t i = 0; i < entries.size(); ++i)
    text += (i == 0 ? "" : "; ") + entries[i].surface + " (" + entries[i].error.value_or("") + ")";
  return {Case::noSurfaceRead, text};
}

InspectCommand InspectCommand::pressing(std::int32_t pid, std::optional<std::string> press,
                                        std::optional<std::string> pressPath) {
  InspectCommand command;
  command.target.pid = pid;
  command.press = std::move(press);
  command.pressPath = std::move(pressPath);
  return command;
}

ExitCode InspectCommand::perform(LiveServices& services, OutputSink& output, bool pretty) const {
  std::optional<witness::AXAction> action;
  if (act) {
    if (!path) throw Problem::actNeedsPath();
    action = witness::AXAction::parse(*act, value ? std::optional<std::string_view>(*value) : std::nullopt);
    if (!action) throw Problem::unknownAction(*act);
  }
  target.withPid(services, {}, [&](long pid) {
    witness::Surface surface = target.singleSurface();
    if (pressPath) {
      services.pressPath(pid, *pressPath, surface);
      QuorbelOutput::writeJson(output, PressedDocument{*pressPath}, pretty);
    } else if (press) {
      services.pressNamed(pid, *press, surface);
      QuorbelOutput::writeJson(output, PressedDocument{*press}, pretty);
    } else if (action) {
      services.act(pid, *path, surface, *action);
      QuorbelOutput::writeJson(output, ActedDocument{action->description(), *path}, pretty);
    } else if (!target.resolvedSurface()) {
      std::vector<witness::SurfaceTree> entries = services.readAllSurfaces(pid);
      // A list of failures alone is no reading of the application.
      if (std::none_of(entries.begin(), entries.end(), [](const witness::SurfaceTree& e) { return e.tree.has_value(); }))
        throw Problem::noSurfaceRead(pid, entries);
      QuorbelOutput::writeJson(output, SurfaceList{std::move(entries)}, pretty);
    } else {
      QuorbelOutput::writeJson(output, target.readTree(services, pid, colors), pretty);
    }
  });
  return ExitCode::pass;
}

ExitCode InspectCommand::run(const CommandEnvironment& environment, LiveServices& services, bool pretty) const {
  return CommandRunner::run(environment.output(), [&] { return perform(services, environment.output(), pretty); });
}

}  // namespace quorbelui::cli
