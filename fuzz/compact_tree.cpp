// The compact wire form of a tree read from JSON: its JSON reads back as the
// same form, and a tree it expands to survives another trip through the form.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/wire/compact_tree_json.hpp"
#include "fuzz/fuzz_input.hpp"

namespace {

using namespace quorbelui;

cli::CompactTree readCompactTree(std::string_view text) {
  return cli::compactTreeFromJson(foundation::parseJson(text).root());
}
std::string writeCompactTree(const cli::CompactTree& form) { return foundation::jsonDocument(form); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<cli::CompactTree> form = fuzz::readOrNone([&] { return readCompactTree(fuzz::inputText(data, size)); });
  if (!form) return 0;
  fuzz::require(readCompactTree(writeCompactTree(*form)) == *form);

  std::optional<SemanticNode> tree = form->expand();
  if (!tree) return 0;
  fuzz::require(cli::CompactTree(*tree).expand() == tree);
  return 0;
}
