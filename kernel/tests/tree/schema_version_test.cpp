#include "kernel/tree/schema_version.hpp"

#include <gtest/gtest.h>

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(SchemaVersion, ReadsTheMajorNumber) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> major;
  } cases[] = {
      {"1.2", 1}, {"1", 1},      {"01.5", 1}, {"+1.0", 1},  {"-0.3", 0}, {"2.0", 2},   {"", {}},   {"1.", {}},
      {".2", {}}, {"1.2.3", {}}, {"1.x", {}}, {" 1.2", {}}, {"a", {}},   {"-1.0", {}}, {"v1", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SchemaVersion::major(c.text), c.major) << c.text;
  for (const char* ok : {"1.2", "1.0", "1", "1.7"}) EXPECT_TRUE(SchemaVersion::isCompatible(ok)) << ok;
  for (const char* bad : {"2.0", "0.2", "1.2.1", ""}) EXPECT_FALSE(SchemaVersion::isCompatible(bad)) << bad;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
