#include "simulator/control/simulator_command.hpp"

#include "runtime/output/quorbel_output.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/process_environment.hpp"

namespace quorbelui::cli::SimulatorCommand {
namespace {

namespace simulator_command_texts {
constexpr std::string_view kListUnavailable = "simulator list unavailable: ";
constexpr std::string_view kRenderUnavailable = "simulator render unavailable: ";
constexpr std::string_view kVerifyUnavailable = "simulator verify unavailable: ";
constexpr std::string_view kActUnavailable = "simulator act unavailable: ";
}  // namespace simulator_command_texts

std::string_view failurePrefix(Kind kind) {
  switch (kind) {
    case Kind::list:
      return simulator_command_texts::kListUnavailable;
    case Kind::render:
      return simulator_command_texts::kRenderUnavailable;
    case Kind::verify:
      return simulator_command_texts::kVerifyUnavailable;
    case Kind::act:
      return simulator_command_texts::kActUnavailable;
  }
  return simulator_command_texts::kListUnavailable;
}

ExitCode statusOf(const Quorbel& quorbel) {
  return quorbel.status == Quorbel::Status::fail ? ExitCode::quorbelFailed : ExitCode::pass;
}

struct Printed {
  std::string text;
  ExitCode status = ExitCode::pass;
};

Printed perform(Kind kind, const Options& options, const SimulatorRuntime::Context& context) {
  const SimulatorRuntime::ActArguments& target = options.target;
  switch (kind) {
    case Kind::list:
      return {QuorbelOutput::json(SimulatorDeviceList{SimulatorRuntime::listBooted(context)}, options.pretty)};
    case Kind::render: {
      SimulatorRuntime::Rendered rendered = SimulatorRuntime::render(context, target.deviceQuery, target.bundleID,
                                                                     options.appearance, options.contentSize);
      return {QuorbelOutput::json(rendered.tree, options.pretty)};
    }
    case Kind::verify: {
      SimulatorRuntime::Rendered rendered = SimulatorRuntime::render(context, target.deviceQuery, target.bundleID,
                                                                     options.appearance, options.contentSize);
      Quorbel quorbel = SimulatorRuntime::judgeTree(rendered.tree, rendered.device, target.expectText);
      return {QuorbelOutput::json(quorbel, options.pretty), statusOf(quorbel)};
    }
    case Kind::act: {
      SimulatorActResult result = SimulatorRuntime::act(context, target);
      return {QuorbelOutput::json(result, options.pretty), statusOf(result.quorbel)};
    }
  }
  return {};
}

}  // namespace

ExitCode run(Kind kind, const Options& options, const std::function<SimulatorRuntime::Context()>& makeContext,
             OutputSink& output) {
  Printed printed;
  try {
    printed = perform(kind, options, makeContext());
    output.writeOut(printed.text);
  } catch (const std::exception& failure) {
    output.writeError(std::string(failurePrefix(kind)) + failure.what() + "\n");
    return ExitCode::couldNotVerify;
  }
  return printed.status;
}

SimulatorRuntime::Context standardContext() {
  std::error_code ignored;
  return SimulatorRuntime::Context::standard(std::filesystem::current_path(ignored),
                                             SimulatorTool::executableFrom(foundation::processEnvironment()));
}

}  // namespace quorbelui::cli::SimulatorCommand
