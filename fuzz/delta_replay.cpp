// A tree delta and a semantic tree read from JSON, divided by a NUL byte: the
// replay gives a tree that writes as JSON, or refuses the delta with its error.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz/fuzz_input.hpp"
#include "kernel/delta/delta_replay.hpp"
#include "kernel/delta/tree_delta_json.hpp"

namespace {

using namespace quorbelui;

TreeDelta readTreeDelta(std::string_view text) { return treeDeltaFromJson(foundation::parseJson(text).root()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto documents = fuzz::splitAtNul(fuzz::inputText(data, size));
  if (!documents) return 0;
  std::optional<TreeDelta> delta = fuzz::readOrNone([&] { return readTreeDelta(documents->first); });
  if (!delta) return 0;
  std::optional<SemanticNode> tree = fuzz::readOrNone([&] { return readSemanticNode(documents->second); });
  if (!tree) return 0;

  std::optional<SemanticNode> replayed = fuzz::readOrNone([&] { return TreeDiff::apply(*delta, *tree); });
  if (replayed) writeSemanticNode(*replayed);
  return 0;
}
