#pragma once
// The body of `quorbelui visualize`: a semantic tree, read from a JSON
// document (a file or standard input) or rendered from a scenario, drawn as
// an SVG wireframe, optionally marked against a before tree, written to
// standard output or to a file.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/output/exit_code.hpp"
#include "runtime/environment/command_environment.hpp"
#include "kernel/wireframe/tree_visualizer.hpp"
#include "platform/foundation/error.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct VisualizeCommand {
  // A path to a JSON tree document, or "-" for standard input.
  struct TreeSource {
    std::string path;
    friend bool operator==(const TreeSource&, const TreeSource&) = default;
  };
  // A registered scenario, with colours sampled from its pixels when asked.
  struct ScenarioSource {
    std::string name;
    bool colors = false;
    friend bool operator==(const ScenarioSource&, const ScenarioSource&) = default;
  };
  using Source = std::variant<TreeSource, ScenarioSource>;

  class Failure : public Error {
   public:
    enum class Case { nonPositiveNodeBound, bothInputsFromStdin };
    // "--max-nodes must be positive, got <n>"
    static Failure nonPositiveNodeBound(std::int64_t bound);
    // "the tree and --before cannot both be read from stdin"
    static Failure bothInputsFromStdin();
    Case failureCase() const { return case_; }

   private:
    Failure(Case failureCase, const std::string& description) : Error(description), case_(failureCase) {}
    Case case_;
  };

  // Printed when the SVG went to a file.
  struct WrittenReport {
    std::string path;  // absolute
    std::int64_t bytes = 0;
  };

  // The deadline of a scenario's render, in seconds.
  static constexpr double renderDeadline = 3.0;

  Source source;
  std::optional<std::string> beforePath;
  std::optional<std::string> outputPath;
  TreeVisualizer::Options options;

  // pass once the SVG is written; an error of the body is one "quorbelui: "
  // line and couldNotVerify. Nothing reaches standard output on a failure.
  ExitCode run(const CommandEnvironment& environment, bool pretty) const;
};

void writeJson(foundation::JsonWriter& out, const VisualizeCommand::WrittenReport& report);

}  // namespace quorbelui::cli
