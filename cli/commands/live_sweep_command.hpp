#pragma once
// Judges a real application once per cell of a locale x appearance grid.
// Both are fixed when an application starts, so every cell launches a fresh
// instance with the cell's launch arguments, reads and judges the chosen
// surface, and ends the instance before the next cell. A cell the host
// cannot show (dark on a light host), or whose launch, read or capture
// fails, is reported "unavailable" with the reason, and the sweep goes on.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/output/exit_code.hpp"
#include "runtime/output/output_sink.hpp"
#include "live/runtime/live_services.hpp"
#include "live/runtime/live_target.hpp"
#include "runtime/environment/command_environment.hpp"
#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/error.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::cli {

// A grid that cannot be swept; refused before anything is launched.
class LiveSweepProblem : public Error {
 public:
  enum class Case { badColorScheme, runningAppCannotBeSwept, dynamicTypeIsInertOnMacOS, noAxis };

  static LiveSweepProblem badColorScheme(const std::string& scheme);
  static LiveSweepProblem runningAppCannotBeSwept();
  static LiveSweepProblem dynamicTypeIsInertOnMacOS();
  static LiveSweepProblem noAxis();

  Case errorCase() const { return case_; }

 private:
  LiveSweepProblem(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

struct LiveSweepCommand {
  using Problem = LiveSweepProblem;

  struct Cell {
    std::optional<std::string> locale;
    std::optional<std::string> colorScheme;

    // "sweep " and the present parts joined by "/": "sweep de_DE/dark".
    std::string scenarioName() const;
    friend bool operator==(const Cell&, const Cell&) = default;
  };

  struct CellReport {
    enum class Status { pass, fail, unavailable };

    Cell cell;
    Status status = Status::pass;
    std::optional<Quorbel> quorbel;
    std::optional<std::string> reason;
  };

  struct Report {
    std::string app;
    std::vector<CellReport> cells;

    // 1 when a cell failed, else 2 when one was unavailable, else 0.
    ExitCode exitCode() const;
  };

  LiveTarget target;
  std::vector<std::string> locales;
  std::vector<std::string> colorSchemes;
  std::vector<std::string> dynamicTypeSizes;
  bool colors = false;
  std::function<bool()> hostIsDark;

  // Locales outer, schemes inner; an axis without values is one absent value.
  std::vector<Cell> cells() const;
  // The grid checks, the target check, then the cells in order.
  Report sweep(LiveServices& services) const;

  ExitCode perform(LiveServices& services, OutputSink& output, bool pretty) const;
  ExitCode run(const CommandEnvironment& environment, LiveServices& services, bool pretty) const;

 private:
  CellReport judgeCell(LiveServices& services, const Cell& cell) const;
};

void writeJson(foundation::JsonWriter& out, const LiveSweepCommand::CellReport& report);
void writeJson(foundation::JsonWriter& out, const LiveSweepCommand::Report& report);

}  // namespace quorbelui::cli
