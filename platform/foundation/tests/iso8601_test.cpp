#include "platform/foundation/iso8601.hpp"

#include <chrono>

#include <gtest/gtest.h>

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(Iso8601, WritesAndReadsTheUtcForm) {
  using namespace std::chrono;
  EXPECT_EQ(formatIso8601(Timestamp{seconds{1700000000}}), "2023-11-14T22:13:20Z");
  EXPECT_EQ(formatIso8601(floorToSecond(system_clock::time_point{} - milliseconds{500})), "1969-12-31T23:59:59Z");
  EXPECT_EQ(formatIso8601(Timestamp{seconds{0}}), "1970-01-01T00:00:00Z");
  EXPECT_EQ(formatIso8601Milliseconds(sys_seconds{seconds{1700000000}} + milliseconds{250}),
            "2023-11-14T22:13:20.250Z");
  EXPECT_EQ(formatIso8601Milliseconds(sys_time<milliseconds>{} - milliseconds{1}), "1969-12-31T23:59:59.999Z");
  EXPECT_EQ(formatIso8601Milliseconds(sys_time<milliseconds>{}), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(parseIso8601("2023-11-14T22:13:20Z"), Timestamp{seconds{1700000000}});
  for (const char* bad : {"2023-11-14 22:13:20Z", "2023-11-14T22:13:20", "2023-02-30T00:00:00Z", "2023-11-14T24:00:00Z",
                          "not a date", "2023-11-14T22:13:20.5Z", "+023-11-14T22:13:20Z"})
    EXPECT_FALSE(parseIso8601(bad)) << bad;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
