#pragma once
// The host's error when a scenario's layout never settles, when no tree was
// ever delivered, or when the last render carried probe ids no probe may use.

#include <cstdint>
#include <string>

#include "kernel/tree/geometry.hpp"
#include "platform/foundation/error.hpp"

namespace quorbelui::probe {

class OracleHostError : public Error {
 public:
  enum class Case { settleTimedOut, idViolation };

  // `deadline` is the wait in seconds that ran out; `deliveries` the trees the sink stored.
  static OracleHostError settleTimedOut(std::string scenario, Size hostSize, double deadline, std::int64_t iterations,
                                        std::int64_t deliveries);
  // The sink's own text of why probes were left unprobed.
  static OracleHostError idViolation(std::string scenario, const std::string& violation);

  Case errorCase() const { return case_; }
  const std::string& scenario() const { return scenario_; }
  Size hostSize() const { return hostSize_; }
  double deadline() const { return deadline_; }
  std::int64_t iterations() const { return iterations_; }
  std::int64_t deliveries() const { return deliveries_; }

 private:
  OracleHostError(Case c, std::string scenario, Size hostSize, double deadline, std::int64_t iterations,
                  std::int64_t deliveries, const std::string& text)
      : Error(text),
        case_(c),
        scenario_(std::move(scenario)),
        hostSize_(hostSize),
        deadline_(deadline),
        iterations_(iterations),
        deliveries_(deliveries) {}
  Case case_;
  std::string scenario_;
  Size hostSize_;
  double deadline_ = 0;
  std::int64_t iterations_ = 0;
  std::int64_t deliveries_ = 0;
};

}  // namespace quorbelui::probe
