// Makes the test program the reaper of its orphans, so that processes a test
// leaves behind (the guardian after its owner died, a killed target's
// children) stay visible to it and are reaped by it.

#include <sys/prctl.h>

#include <gtest/gtest.h>

namespace {
namespace QUORBELUI_TEST_UNIT {

class SubreaperEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0); }
};

const auto* const kSubreaper = ::testing::AddGlobalTestEnvironment(new SubreaperEnvironment);

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
using namespace QUORBELUI_TEST_UNIT;
