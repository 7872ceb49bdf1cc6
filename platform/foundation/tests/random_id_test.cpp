#include "platform/foundation/random_id.hpp"

#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(RandomIdTest, HasTheVersionFourFormAndDoesNotRepeat) {
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string uuid = randomUuid();
    EXPECT_TRUE(std::regex_match(uuid, form)) << uuid;
    seen.insert(uuid);
  }
  EXPECT_EQ(seen.size(), 200u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
