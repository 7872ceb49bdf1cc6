// The compact wire form of a tree delta read from JSON: its JSON reads back as
// the same form, and a delta it expands to survives another trip through the
// form and, unless that writer refuses it (a path without segments), through
// the delta's own JSON form.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/wire/compact_delta_json.hpp"
#include "fuzz/fuzz_input.hpp"
#include "kernel/delta/tree_delta_json.hpp"

namespace {

using namespace quorbelui;

cli::CompactDelta readCompactDelta(std::string_view text) {
  return cli::compactDeltaFromJson(foundation::parseJson(text).root());
}
std::string writeCompactDelta(const cli::CompactDelta& form) { return foundation::jsonDocument(form); }
TreeDelta readTreeDelta(std::string_view text) { return treeDeltaFromJson(foundation::parseJson(text).root()); }
std::string writeTreeDelta(const TreeDelta& delta) { return foundation::jsonDocument(delta); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<cli::CompactDelta> form =
      fuzz::readOrNone([&] { return readCompactDelta(fuzz::inputText(data, size)); });
  if (!form) return 0;
  fuzz::require(readCompactDelta(writeCompactDelta(*form)) == *form);

  std::optional<TreeDelta> delta = form->expand();
  if (!delta) return 0;
  fuzz::require(cli::CompactDelta(*delta).expand() == delta);
  std::optional<std::string> json = fuzz::readOrNone([&] { return writeTreeDelta(*delta); });
  if (json) fuzz::require(readTreeDelta(*json) == *delta);
  return 0;
}
