// A semantic tree read from JSON: its own JSON form reads back as the same
// tree, and judging it with the standard rules, as the judge command does by
// default and with a viewport for an externally observed tree, gives quorbels
// that print in both forms and whose JSON reads back as the same quorbel.
// The flat view read straight from the text fails on the same texts and
// judges to the same findings; its nodes, read by walking the text, are the
// nodes read from the parsed text, or both fail with the same message.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/output/quorbel_output.hpp"
#include "fuzz/fuzz_input.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "kernel/lint/standard_judgement.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace {

// The nodes the reader gives, or the message it fails with.
template <typename Read>
std::pair<std::optional<quorbelui::PreOrderNodes>, std::string> nodesOrFault(Read read) {
  try {
    return {read(), ""};
  } catch (const quorbelui::Error& error) {
    return {std::nullopt, error.what()};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorbelui;
  std::string text(fuzz::inputText(data, size));
  fuzz::require(nodesOrFault([&] { return readPreOrderNodes(text); }) ==
                nodesOrFault([&] { return readPreOrderNodesParsed(text); }));
  std::optional<SemanticNode> tree = fuzz::readOrNone([&] { return readSemanticNode(fuzz::inputText(data, size)); });
  std::optional<FlatTree> view =
      fuzz::readOrNone([&] { return FlatTree(readPreOrderNodes(std::string(fuzz::inputText(data, size)))); });
  fuzz::require(tree.has_value() == view.has_value());
  if (!tree) return 0;
  fuzz::require(judgeWithStandardRules(*view, 0, 0, "fuzz", true).findings ==
                judgeWithStandardRules(*tree, 0, 0, "fuzz", true).findings);
  fuzz::require(readSemanticNode(writeSemanticNode(*tree)) == *tree);

  for (bool external : {false, true}) {
    Quorbel quorbel = external ? judgeWithStandardRules(*tree, 390, 844, "fuzz", false)
                               : judgeWithStandardRules(*tree, 0, 0, "fuzz", true);
    fuzz::require(readQuorbel(cli::QuorbelOutput::json(quorbel, false)) == quorbel);
    cli::QuorbelOutput::humanReadable(quorbel);
  }
  return 0;
}
