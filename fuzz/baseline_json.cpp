// A stored baseline read from JSON: written and read again, it is the same
// baseline, and its own tree compared with it shows no drift.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz/fuzz_input.hpp"
#include "kernel/baseline/baseline_check.hpp"
#include "kernel/baseline/baseline_json.hpp"
#include "kernel/tree/schema_version.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorbelui;
  std::optional<Baseline> baseline = fuzz::readOrNone([&] { return readBaseline(fuzz::inputText(data, size)); });
  if (!baseline) return 0;
  fuzz::require(readBaseline(writeBaseline(*baseline)) == *baseline);

  LintContext context = LintContext::macOS(Rect{0, 0, 390, 844}, baseline->scenario());
  BaselineComparison comparison = BaselineCheck::compare(baseline->tree(), *baseline, context);
  if (SchemaVersion::isCompatible(baseline->schemaVersion())) fuzz::require(comparison.matches());
  return 0;
}
