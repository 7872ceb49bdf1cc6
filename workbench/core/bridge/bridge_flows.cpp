// Flows from the page: run a flow file, or record a flow into the selected
// project, write it and run it. Each runs on a worker thread of its own with
// its own browser profile; the messages come back on the GUI thread.

#include "runtime/output/quorbel_output.hpp"
#include "flows/recording/flow_live_recording.hpp"
#include "flows/recording/flow_recorder.hpp"
#include "flows/running/flow_runner.hpp"
#include "flows/spec/flow_spec.hpp"
#include "flows/spec/flow_trace.hpp"
#include "project/reports/report_file.hpp"
#include "runtime/environment/command_environment.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/main_loop.hpp"
#include "platform/foundation/random_id.hpp"
#include "platform/foundation/unicode.hpp"
#include "workbench/core/bridge/workbench_bridge.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;

namespace {

namespace flow_texts {
constexpr std::string_view kChooseFlow = "Choose a QuorbelUI flow specification (.json)";
constexpr std::string_view kCouldNotRun = "Could not run flow spec: ";
constexpr std::string_view kCouldNotRecord = "Could not record flow spec: ";
constexpr std::string_view kDefaultName = "recorded-flow";
constexpr std::string_view kFlowProfilePrefix = "flow-";
// The largest flow file that is read.
constexpr std::size_t kMaximumFlowBytes = std::size_t(8) << 20;
}  // namespace flow_texts
using namespace flow_texts;

using Delivery = std::function<void(WorkbenchBridge&)>;

Delivery errorDelivery(std::string_view head, const std::exception& error) {
  return [message = std::string(head) + error.what()](WorkbenchBridge& bridge) { bridge.sendError(message); };
}

// Runs the flow in the project root with a fresh profile; its trace for the page.
Delivery traceDelivery(const cli::FlowSpec& spec, const fs::path& root) {
  cli::CommandEnvironment environment = cli::CommandEnvironment::standard(root);
  cli::FlowTrace trace = cli::FlowRunner::run(spec, environment, std::string(kFlowProfilePrefix) + foundation::randomUuid());
  return [trace = std::move(trace)](WorkbenchBridge& bridge) { bridge.sendEncoded("flowTrace", "trace", trace); };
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

}  // namespace

void WorkbenchBridge::startFlowWork(std::function<void(const std::function<void(Delivery)>&)> work) {
  auto slot = flowThreads_.emplace(flowThreads_.end());
  std::weak_ptr<WorkbenchBridge> weak = weak_from_this();
  *slot = std::jthread([weak, slot, work = std::move(work)] {
    auto deliver = [weak](Delivery delivery) {
      foundation::MainLoop::main().post([weak, delivery = std::move(delivery)] {
        if (auto bridge = weak.lock()) delivery(*bridge);
      });
    };
    work(deliver);
    // The last job: the finished thread leaves the bridge's list.
    foundation::MainLoop::main().post([weak, slot] {
      if (auto bridge = weak.lock()) bridge->flowThreads_.erase(slot);
    });
  });
}

void WorkbenchBridge::runFlowFile(const std::optional<std::string>& path) {
  if (path && !path->empty()) return runFlow(*path);
  if (!desktop_) return;
  std::weak_ptr<WorkbenchBridge> weak = weak_from_this();
  desktop_->chooseJsonFile(std::string(kChooseFlow), [weak](std::optional<fs::path> file) {
    if (auto bridge = weak.lock(); bridge && file) bridge->runFlow(*file);
  });
}

void WorkbenchBridge::runFlow(const fs::path& file) {
  const auto& selected = store_->selectedProject();
  const fs::path root = selected ? fs::path(*selected) : file.parent_path();
  startFlowWork([file, root](const std::function<void(Delivery)>& deliver) {
    cli::FlowSpec spec;
    try {
      spec = cli::FlowSpec::decode(foundation::readFile(file, kMaximumFlowBytes));
    } catch (const std::exception& error) {
      return deliver(errorDelivery(kCouldNotRun, error));
    }
    deliver(traceDelivery(spec, root));
  });
}

void WorkbenchBridge::recordFlow(const RecordFlowRequest& request, const fs::path& projectRoot) {
  RecordFlowRequest given = request;
  if (!given.name || foundation::trimWhitespace(*given.name).empty()) given.name = std::string(kDefaultName);
  startFlowWork([given, projectRoot](const std::function<void(Delivery)>& deliver) {
    cli::FlowSpec spec;
    fs::path file;
    try {
      spec = given.live ? cli::FlowRecorder::recordLive(*given.name, given.url, given.app, given.duration,
                                                        given.actions, given.expectText, {})
                        : cli::FlowRecorder::buildSpec(*given.name, given.scenario, given.url, given.actions,
                                                       given.expectText);
      file = cli::FlowRecorder::defaultOutputPath(spec.name, projectRoot);
      cli::CheckReportFormatter::writeReport(cli::QuorbelOutput::json(spec, true), file.string());
    } catch (const std::exception& error) {
      return deliver(errorDelivery(kCouldNotRecord, error));
    }
    deliver(recordedDelivery(file, spec));
    deliver(traceDelivery(spec, projectRoot));
  });
}

}  // namespace quorbelui::workbench
