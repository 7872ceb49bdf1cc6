// A stored quorbel read from JSON: written and read again, it is the same
// quorbel, and it prints as a summary.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "runtime/output/quorbel_output.hpp"
#include "fuzz/fuzz_input.hpp"
#include "kernel/lint/quorbel_json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorbelui;
  std::optional<Quorbel> quorbel = fuzz::readOrNone([&] { return readQuorbel(fuzz::inputText(data, size)); });
  if (!quorbel) return 0;
  fuzz::require(readQuorbel(writeQuorbel(*quorbel)) == *quorbel);
  fuzz::require(readQuorbel(writeQuorbel(*quorbel, foundation::JsonStyle::pretty)) == *quorbel);
  cli::QuorbelOutput::humanReadable(*quorbel);
  return 0;
}
