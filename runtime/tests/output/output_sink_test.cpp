#include "runtime/output/output_sink.hpp"

#include <gtest/gtest.h>

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(CapturedOutputTest, KeepsTheChannelsApart) {
  CapturedOutput output;
  EXPECT_EQ(output.standardOutput(), "");
  EXPECT_EQ(output.standardError(), "");
  output.writeOut("doc\n");
  output.writeError("oops\n");
  output.writeOut("more");
  EXPECT_EQ(output.standardOutput(), "doc\nmore");
  EXPECT_EQ(output.standardError(), "oops\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
