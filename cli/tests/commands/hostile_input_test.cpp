// Runs the built quorbelui program on hostile trees, made in a temporary
// folder, and checks that each ends with the expected status, at most one
// line on standard error and bounded peak memory.

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/build_paths.hpp"
#include "engine/documents/tree_input.hpp"
#include "testing/child_run.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::IsEmpty;
using ::testing::Matcher;
using ::testing::MatchesRegex;

const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";
// The peak resident memory of the child, which counts what it shares with this
// test process between fork and exec. AddressSanitizer adds shadow memory and
// holds freed blocks back for a while, so its builds get more room.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORBELUI_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QUORBELUI_ADDRESS_SANITIZER)
constexpr long kPeakMemoryLimitKiB = 512 * 1024;
#else
constexpr long kPeakMemoryLimitKiB = 256 * 1024;
#endif

const auto kOneErrorLine = MatchesRegex("quorbelui: [^\n]+\n");

// A root whose children are the given nodes, with probe ids, written by the system's writer.
std::string screenOf(std::vector<SemanticNode> children) {
  return writeSemanticNode(quorbelui::testing::box("root", Rect{0, 0, 400, 300}, std::move(children)));
}

std::string cleanScreen() {
  return screenOf({quorbelui::testing::withText(quorbelui::testing::text("title", Rect{20, 20, 200, 24}), "Title"),
                   quorbelui::testing::button("save", Rect{20, 60, 120, 44})});
}

// A chain of nodes, each the only child of the one before, `levels` nodes in all.
std::string chain(int levels) {
  SemanticNode node = quorbelui::testing::box("leaf", Rect{0, 0, 100, 100});
  for (int level = levels - 1; level > 0; --level) {
    SemanticNode parent = quorbelui::testing::box("n" + std::to_string(level), Rect{0, 0, 100, 100});
    parent.children.push_back(std::move(node));
    node = std::move(parent);
  }
  return writeSemanticNode(node);
}

// `count` leaves with the same id, role and frame under one root.
std::string identicalSiblings(int count, Rect frame) {
  return screenOf(std::vector<SemanticNode>(static_cast<std::size_t>(count), quorbelui::testing::text("same", frame)));
}

// `count` buttons in a row, none touching another, in a root as wide as the row.
std::string buttonRow(int count) {
  std::vector<SemanticNode> buttons;
  for (int i = 0; i < count; ++i)
    buttons.push_back(quorbelui::testing::button("b" + std::to_string(i), Rect{i * 60.0, 0, 44, 44}));
  return writeSemanticNode(quorbelui::testing::box("root", Rect{0, 0, count * 60.0, 44}, std::move(buttons)));
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

struct HostileCase {
  const char* title;
  std::function<std::string()> tree;
  bool fromStandardInput = false;  // the tree goes to standard input ("-") instead of a file
  int status = 2;
  Matcher<const std::string&> err = kOneErrorLine;
  std::vector<std::string> options = {};
  testing::ChildChannel out = {};
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.title; }

void expectHeld(const HostileCase& c) {
  quorbelui::testing::TemporaryFolder folder;
  std::string tree = c.tree();
  std::vector<std::string> arguments{"judge"};
  arguments.insert(arguments.end(), c.options.begin(), c.options.end());
  if (c.fromStandardInput) {
    arguments.push_back("-");
  } else {
    foundation::writeFileAtomically(folder / "tree.json", tree);
    arguments.push_back((folder / "tree.json").string());
    tree.clear();
    tree.shrink_to_fit();
  }
  testing::ChildResult result = runChild(kProgram, arguments, tree, c.out);
  EXPECT_EQ(result.status, c.status);
  EXPECT_THAT(result.err, c.err);
  EXPECT_LT(result.peakMemoryKiB, kPeakMemoryLimitKiB);
}

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, EndsWithItsStatusOneLineAtMostAndBoundedMemory) { expectHeld(GetParam()); }

const testing::ChildChannel kDevFull = testing::ChildChannel::toFile("/dev/full");

INSTANTIATE_TEST_SUITE_P(
    CommandLine, HostileInput,
    ::testing::Values(
        HostileCase{"arrays nested far deeper than any tree", [] { return std::string(200000, '['); }},
        HostileCase{"objects nested far deeper than any tree",
                    [] {
                      std::string text;
                      for (int i = 0; i < 100000; ++i) text += "{\"children\":[";
                      return text;
                    }},
        HostileCase{"tree one level deeper than the reader accepts", [] { return chain(kMaxTreeDepth + 1); }},
        HostileCase{"tree as deep as the reader accepts", [] { return chain(kMaxTreeDepth); }, false, 0, IsEmpty()},
        HostileCase{"invalid UTF-8 in a text", [] { return replaced(cleanScreen(), "Title", "Ti\xff\xfe\xc3tle"); },
                    false, 0, IsEmpty()},
        HostileCase{"number beyond the double range", [] { return replaced(cleanScreen(), "400", "1e999"); }},
        HostileCase{"NaN for a number", [] { return replaced(cleanScreen(), "400", "NaN"); }},
        HostileCase{"infinity for a number", [] { return replaced(cleanScreen(), "400", "-Infinity"); }},
        HostileCase{"truncated in the middle", [] { return cleanScreen().substr(0, cleanScreen().size() / 2); }},
        HostileCase{"empty file", [] { return std::string(); }},
        HostileCase{"NUL bytes only", [] { return std::string(4096, '\0'); }},
        HostileCase{"file over the input limit", [] { return std::string(kMaxTreeInputBytes + 1, ' '); }},
        HostileCase{"standard input over the input limit", [] { return std::string(kMaxTreeInputBytes + 1, ' '); },
                    true},
        HostileCase{"twenty thousand buttons in a row", [] { return buttonRow(20000); }, false, 0, IsEmpty()},
        HostileCase{"3,000 identical siblings on one 10 x 10 frame",
                    [] {
                      return identicalSiblings(3000, Rect{0, 0, 10, 10});
                    },
                    false, 1, IsEmpty()},
        HostileCase{"quorbel to a full device",
                    cleanScreen,
                    false,
                    2,
                    "quorbelui: could not write standard output: No space left on device\n",
                    {},
                    kDevFull}),
    [](const ::testing::TestParamInfo<HostileCase>& info) {
      std::string name;
      for (const char* c = info.param.title; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
