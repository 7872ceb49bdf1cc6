#pragma once
// Clicks everywhere in one scenario: every verb every actionable probe
// accepts, each on a freshly hosted copy, judged, with what it changed, and
// optionally drawn as SVG wireframes.

#include <optional>
#include <string>
#include <vector>

#include "runtime/output/exit_code.hpp"
#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/error.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

class CommandEnvironment;
class QuorbelEngine;

struct ExploreCommand {
  struct Step {
    std::string probe;
    std::string verb;
    std::string status;
    bool settled = true;
    std::string change;
    std::vector<Finding> findings;
    std::optional<std::string> drawing;

    friend bool operator==(const Step&, const Step&) = default;
  };

  struct Report {
    std::string scenario;
    std::int64_t actions = 0;
    std::int64_t passed = 0;
    std::int64_t failed = 0;
    std::int64_t inert = 0;
    std::optional<std::string> initialDrawing;
    std::vector<Step> steps;

    friend bool operator==(const Report&, const Report&) = default;
    // One line per step and a totals line, ending with a line feed.
    std::string summaryText() const;
  };

  class Failure : public Error {
   public:
    enum class Case { nothingToExplore, invalidSliderValue };
    static Failure nothingToExplore(const std::string& scenario);
    static Failure invalidSliderValue();
    Case errorCase() const { return case_; }

   private:
    Failure(Case c, const std::string& text) : Error(text), case_(c) {}
    Case case_;
  };

  std::string scenario;
  std::string sampleText;
  double sliderValue = 0.5;
  std::optional<std::string> outputDirectory;

  // Exit 1 when a step failed, else 0; errors become "quorbelui: " lines and 2.
  ExitCode run(const CommandEnvironment& environment, bool pretty, bool summary) const;
  ExitCode printReport(const CommandEnvironment& environment, bool pretty, bool summary) const;
  Report report(const QuorbelEngine& engine) const;

  // "<verb>-<probe>" with every character other than a letter, a number, "-"
  // and "_" made "-", then ".svg".
  static std::string drawingName(const std::string& verb, const std::string& probe);
};

void writeJson(foundation::JsonWriter& out, const ExploreCommand::Step& step);
void writeJson(foundation::JsonWriter& out, const ExploreCommand::Report& report);
ExploreCommand::Step exploreStepFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});
ExploreCommand::Report exploreReportFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
