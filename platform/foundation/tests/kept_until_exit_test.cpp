#include "platform/foundation/kept_until_exit.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

// Counts the destructions of values that still own their resource.
struct Owner {
  static inline int freed = 0;
  bool owns = true;
  Owner() = default;
  Owner(Owner&& other) noexcept : owns(std::exchange(other.owns, false)) {}
  ~Owner() {
    if (owns) ++freed;
  }
};

// One test, in order: the declaration lasts for the rest of the process.
TEST(KeptUntilExit, KeepsOnlyInAOneShotProcess) {
  ASSERT_FALSE(isOneShotProcess());
  {
    Owner value;
    keepUntilExit(value);
    EXPECT_TRUE(value.owns);  // left where it was, to be destroyed as usual
  }
  EXPECT_EQ(Owner::freed, 1);

  declareOneShotProcess();
  EXPECT_TRUE(isOneShotProcess());
  for (int i = 0; i < 2; ++i) {
    Owner value;
    keepUntilExit(value);
    EXPECT_FALSE(value.owns);  // moved to where it lasts until exit
  }
  EXPECT_EQ(Owner::freed, 1);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
