#pragma once
// A registered scenario: its name, viewport, declared expectations and the
// factory that hosts a fresh scenario value on a fresh virtual clock.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/lint/expectation.hpp"
#include "probe/host/oracle_host.hpp"

namespace quorbelui::probe {

class ScenarioEntry {
 public:
  using Make = std::function<std::shared_ptr<const QuorbelScenario>()>;
  using HostFactory = std::function<std::unique_ptr<OracleHost>(
      std::optional<Size> viewport, double deadline, std::optional<Variant> variant, foundation::MainLoop& loop)>;

  // Calls `make` once to read the scenario's name.
  ScenarioEntry(std::optional<Size> viewport, std::vector<Expectation> expectations, Make make);
  ScenarioEntry(std::optional<Size> viewport, Make make) : ScenarioEntry(viewport, {}, std::move(make)) {}

  const std::string& name() const { return name_; }
  const std::optional<Size>& viewport() const { return viewport_; }
  const ExpectationSet& expectations() const { return expectations_; }
  const HostFactory& makeHost() const { return makeHost_; }

  // A host at the viewport given, else the entry's own (absent: measured),
  // with the `skipAnimations` policy. Runs on the main loop's thread.
  std::unique_ptr<OracleHost> host(std::optional<Size> viewport, double deadline,
                                   std::optional<Variant> variant = std::nullopt,
                                   foundation::MainLoop& loop = foundation::MainLoop::main()) const;

 private:
  std::string name_;
  std::optional<Size> viewport_;
  ExpectationSet expectations_;
  HostFactory makeHost_;
};

}  // namespace quorbelui::probe
