// Flows from the page: run a flow file, or record a flow into the selected
// project, write it and run it. Flows run, and live recordings observe, in
// the command-line program started in the project folder, so that a project
// with a runner of its own runs its scenarios there and a stop ends them at
// once. Each runs on a worker thread of its own; the messages come back on
// the GUI thread.

#include "runtime/output/quorbel_output.hpp"
#include "flows/recording/flow_recorder.hpp"
#include "flows/spec/flow_spec.hpp"
#include "project/reports/report_file.hpp"
#include "runtime/process/bounded_command.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json.hpp"
#include "platform/foundation/main_loop.hpp"
#include "platform/foundation/number_text.hpp"
#include "platform/foundation/text_pieces.hpp"
#include "platform/foundation/unicode.hpp"
#include "workbench/core/bridge/workbench_bridge.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;
namespace BoundedCommand = cli::BoundedCommand;

namespace {

namespace flow_texts {
constexpr std::string_view kChooseFlow = "Choose a QuorbelUI flow specification (.json)";
constexpr std::string_view kCouldNotRun = "Could not run flow spec: ";
constexpr std::string_view kCouldNotRecord = "Could not record flow spec: ";
constexpr std::string_view kDefaultName = "recorded-flow";
// How the program leads its error lines.
constexpr std::string_view kProgramLeads[] = {"quorbelui: ", "Error: "};
constexpr std::string_view kNoOutput = "the command-line program ended with status ";
}  // namespace flow_texts
using namespace flow_texts;

// The largest flow file that is read.
constexpr std::size_t kMaximumFlowBytes = std::size_t(8) << 20;
// How long one flow run or live recording may take in the command-line program.
constexpr double kProgramSeconds = 900;

using Delivery = std::function<void(WorkbenchBridge&)>;

Delivery errorDelivery(std::string_view head, std::string_view reason) {
  return [message = std::string(head) + std::string(reason)](WorkbenchBridge& bridge) { bridge.sendError(message); };
}

// Runs the command-line program in the project folder; throws what the run
// throws, a stop included.
BoundedCommand::Result runProgram(const fs::path& executable, std::vector<std::string> arguments,
                                  const fs::path& root, std::stop_token stop) {
  BoundedCommand::Request request;
  request.executable = executable;
  request.arguments = std::move(arguments);
  request.directory = root;
  request.timeLimit = kProgramSeconds;
  return BoundedCommand::run(request, std::move(stop));
}

// Why the program gave no usable output: its last error line, without the program's lead.
std::string programFailure(const BoundedCommand::Result& result) {
  std::string last;
  for (const std::string& line : foundation::nonEmptyPieces(result.error, [](char c) { return c == '\n'; }))
    if (std::string trimmed = foundation::trimWhitespace(line); !trimmed.empty()) last = std::move(trimmed);
  if (last.empty()) return std::string(kNoOutput) + std::to_string(result.code);
  for (std::string_view lead : kProgramLeads)
    if (last.starts_with(lead)) last.erase(0, lead.size());
  return last;
}

// The JSON object the program printed; none when it printed something else.
std::optional<std::string> printedObject(const BoundedCommand::Result& result) {
  std::string text(foundation::trimWhitespace(result.output));
  try {
    foundation::JsonDocument document = foundation::parseJson(text);
    if (!document.root().element().is_object()) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return text;
}

// Runs the flow file in the project folder; its trace for the page.
Delivery traceDelivery(const fs::path& executable, const fs::path& file, const fs::path& root,
                       std::stop_token stop) {
  BoundedCommand::Result result = runProgram(executable, {"flow", file.string()}, root, std::move(stop));
  std::optional<std::string> trace = printedObject(result);
  if (!trace) return errorDelivery(kCouldNotRun, programFailure(result));
  return [trace = std::move(*trace)](WorkbenchBridge& bridge) {
    bridge.sendWritten([&](foundation::JsonWriter& out) {
      out.beginObject();
      out.key("trace");
      out.verbatim(trace);
      out.key("type");
      out.string("flowTrace");
      out.endObject();
    });
  };
}

Delivery recordedDelivery(const fs::path& file, const cli::FlowSpec& spec) {
  return [path = file.string(), name = spec.name, steps = std::int64_t(spec.steps.size())](WorkbenchBridge& bridge) {
    bridge.sendWritten([&](foundation::JsonWriter& out) {
      out.beginObject();
      out.key("name");
      out.string(name);
      out.key("path");
      out.string(path);
      out.key("stepCount");
      out.integer(steps);
      out.key("type");
      out.string("flowRecorded");
      out.endObject();
    });
  };
}

// A live recording in the program, which writes the flow file into the project.
cli::FlowSpec recordLive(const fs::path& executable, const RecordFlowRequest& given, const fs::path& root,
                         std::stop_token stop) {
  std::vector<std::string> arguments{"record", "--live", "--name", *given.name, "--duration",
                                     foundation::shortestText(given.duration), "--project", root.string()};
  auto option = [&](std::string_view name, const std::optional<std::string>& value) {
    if (!value) return;
    arguments.emplace_back(name);
    arguments.push_back(*value);
  };
  option("--url", given.url);
  option("--app", given.app);
  option("--expect-text", given.expectText);
  for (const std::string& action : given.actions) option("--action", action);
  BoundedCommand::Result result = runProgram(executable, std::move(arguments), root, std::move(stop));
  if (result.code != 0) throw std::runtime_error(programFailure(result));
  return cli::FlowSpec::decode(result.output);
}

}  // namespace

void WorkbenchBridge::startFlowWork(std::function<void(const std::function<void(Delivery)>&, std::stop_token)> work) {
  auto slot = flowThreads_.emplace(flowThreads_.end());
  std::weak_ptr<WorkbenchBridge> weak = weak_from_this();
  *slot = std::jthread([weak, slot, work = std::move(work)](std::stop_token stop) {
    auto deliver = [weak, stop](Delivery delivery) {
      // A stopped flow has nothing more to say.
      if (stop.stop_requested()) return;
      foundation::MainLoop::main().post([weak, delivery = std::move(delivery)] {
        if (auto bridge = weak.lock()) delivery(*bridge);
      });
    };
    work(deliver, stop);
    // The last job: the finished thread leaves the bridge's list.
    foundation::MainLoop::main().post([weak, slot] {
      if (auto bridge = weak.lock()) bridge->flowThreads_.erase(slot);
    });
  });
}

void WorkbenchBridge::stopFlows() {
  for (std::jthread& flow : flowThreads_) flow.request_stop();
}

void WorkbenchBridge::runFlowFile(const std::optional<std::string>& path) {
  if (path && !path->empty()) return runFlow(*path);
  if (!desktop_) return;
  std::weak_ptr<WorkbenchBridge> weak = weak_from_this();
  desktop_->chooseJsonFile(std::string(kChooseFlow), [weak](std::optional<fs::path> file) {
    if (auto bridge = weak.lock(); bridge && file) bridge->runFlow(*file);
  });
}

void WorkbenchBridge::runFlow(const fs::path& given) {
  const fs::path file = fs::absolute(given);
  const auto& selected = store_->selectedProject();
  const fs::path root = selected ? fs::path(*selected) : file.parent_path();
  startFlowWork([file, root, executable = executable_](const std::function<void(Delivery)>& deliver,
                                                        std::stop_token stop) {
    try {
      cli::FlowSpec::decode(foundation::readFile(file, kMaximumFlowBytes));
      deliver(traceDelivery(executable, file, root, std::move(stop)));
    } catch (const std::exception& error) {
      deliver(errorDelivery(kCouldNotRun, error.what()));
    }
  });
}

void WorkbenchBridge::recordFlow(const RecordFlowRequest& request, const fs::path& projectRoot) {
  RecordFlowRequest given = request;
  if (!given.name || foundation::trimWhitespace(*given.name).empty()) given.name = std::string(kDefaultName);
  startFlowWork([given, projectRoot, executable = executable_](const std::function<void(Delivery)>& deliver,
                                                               std::stop_token stop) {
    cli::FlowSpec spec;
    fs::path file;
    try {
      if (given.live) {
        spec = recordLive(executable, given, projectRoot, stop);
        file = cli::FlowRecorder::defaultOutputPath(spec.name, projectRoot);
      } else {
        spec = cli::FlowRecorder::buildSpec(*given.name, given.scenario, given.url, given.actions, given.expectText);
        file = cli::FlowRecorder::defaultOutputPath(spec.name, projectRoot);
        cli::CheckReportFormatter::writeReport(cli::QuorbelOutput::json(spec, true), file.string());
      }
    } catch (const std::exception& error) {
      return deliver(errorDelivery(kCouldNotRecord, error.what()));
    }
    deliver(recordedDelivery(file, spec));
    try {
      deliver(traceDelivery(executable, file, projectRoot, std::move(stop)));
    } catch (const std::exception& error) {
      deliver(errorDelivery(kCouldNotRun, error.what()));
    }
  });
}

}  // namespace quorbelui::workbench
