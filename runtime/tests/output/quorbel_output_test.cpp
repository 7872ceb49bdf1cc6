#include "runtime/output/quorbel_output.hpp"

#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

Quorbel quorbelOf(std::string scenario, std::vector<Finding> findings) {
  return Quorbel(std::move(scenario), std::move(findings), std::chrono::system_clock::time_point{});
}

Finding notJudged(std::string nodeID) {
  return Finding{"offscreen", Finding::Severity::warning, std::move(nodeID),
                 "offscreen was not judged: the viewport is 0 x 0 pt, so there is no surface to compare 'root' content "
                 "against",
                 std::nullopt};
}

TEST(QuorbelOutputTest, SummaryOfACleanQuorbelHasTwoLines) {
  EXPECT_EQ(QuorbelOutput::humanReadable(quorbelOf("Login", {})), "PASS  Login\n  no findings\n");
}

TEST(QuorbelOutputTest, SummaryListsFindingsWithTheirSuggestions) {
  Quorbel quorbel =
      quorbelOf("Login", {Finding{"low-contrast", Finding::Severity::warning, "title", "contrast 2.1:1 is below 4.5:1",
                                  std::string("darken the text")},
                          Finding{"tap-target", Finding::Severity::error, "close", "too small", std::nullopt}});
  EXPECT_EQ(QuorbelOutput::humanReadable(quorbel),
            "FAIL  Login\n"
            "  [warning] low-contrast on 'title': contrast 2.1:1 is below 4.5:1\n"
            "      \u2192 darken the text\n"
            "  [error] tap-target on 'close': too small\n");
}

TEST(QuorbelOutputTest, SummaryShowsControlCharactersInEveryOutsideTextAsEscapes) {
  Quorbel quorbel = quorbelOf("Login\x1b[2J", {Finding{"rule\x7f", Finding::Severity::error, "node\n\x1b]0;x\x07",
                                                       "label '\xc2\x9b"
                                                       "31m'",
                                                       std::string("fix\r\t")}});
  EXPECT_EQ(QuorbelOutput::humanReadable(quorbel),
            "FAIL  Login\\u001b[2J\n"
            "  [error] rule\\u007f on 'node\\u000a\\u001b]0;x\\u0007': label '\\u009b31m'\n"
            "      \u2192 fix\\u000d\\u0009\n");
}

TEST(QuorbelOutputTest, NotesComePaintFirstThenNotJudgedBeforeTheFindings) {
  Finding paint{"web-paint-unverified", Finding::Severity::warning, "hero", "paint unverified", std::nullopt};
  Quorbel quorbel = quorbelOf("Web", {notJudged("a"), paint, notJudged("b")});
  EXPECT_EQ(QuorbelOutput::humanReadable(quorbel),
            "PASS  Web\n"
            "PAINT UNVERIFIED: Semantic layout was measured; painted overlap or occlusion remains unverified. Review "
            "the cited web-paint-unverified findings.\n"
            "NOT JUDGED: 2 offscreen check(s) did not run (no declared viewport); placement is unverified. Declare "
            "the size in .quorbelui/viewports.json.\n"
            "  [warning] offscreen on 'a': " +
                notJudged("a").message +
                "\n"
                "  [warning] web-paint-unverified on 'hero': paint unverified\n"
                "  [warning] offscreen on 'b': " +
                notJudged("b").message + "\n");
  EXPECT_FALSE(QuorbelOutput::notJudgedNote(quorbelOf("x", {paint})));
  EXPECT_FALSE(QuorbelOutput::paintUnverifiedNote(quorbelOf("x", {notJudged("a")})));
}

// Keeps each chunk the output channel is given.
class ChunkSink final : public OutputSink {
 public:
  void writeOut(std::string_view text) override { chunks.emplace_back(text); }
  void writeError(std::string_view) override {}
  std::vector<std::string> chunks;
};

TEST(QuorbelOutputTest, QuorbelJsonIsTheKernelFormWholeOrInChunks) {
  std::vector<Finding> findings(4000, Finding{"tap-target", Finding::Severity::error, "save/button",
                                              "tap target is 30x30, below 44x44", "enlarge the hit area"});
  Quorbel quorbel = quorbelOf("Login", findings);
  for (bool pretty : {false, true}) {
    std::string expected =
        writeQuorbel(quorbel, pretty ? foundation::JsonStyle::pretty : foundation::JsonStyle::compact);
    EXPECT_EQ(QuorbelOutput::json(quorbel, pretty), expected);
    ChunkSink sink;
    QuorbelOutput::writeJson(sink, quorbel, pretty);
    EXPECT_GT(sink.chunks.size(), 2u);
    std::string joined;
    for (const std::string& chunk : sink.chunks) joined += chunk;
    EXPECT_EQ(joined, expected);
  }
  quorbel.timing.evaluateMs = std::numeric_limits<double>::infinity();
  ChunkSink refused;
  EXPECT_THROW(QuorbelOutput::writeJson(refused, quorbel, false), foundation::JsonError);
  EXPECT_TRUE(refused.chunks.empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
