#include <limits>

#include <gtest/gtest.h>

#include "platform/foundation/digest.hpp"
#include "platform/foundation/iso8601.hpp"
#include "platform/foundation/number_text.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::foundation {
namespace {

TEST(NumberText, FormatNumberFollowsTheIntegerThenPercentGRule) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {44, "44"},         {43.5, "43.5"},       {-0.25, "-0.25"},
      {-0.0, "0"},        {999999999999999.0, "999999999999999"},
      {1e15, "1e+15"},    {123456.7, "123457"}, {0.1 + 0.2, "0.3"},
      {12.345678, "12.3457"}, {0.00001, "1e-05"}, {1234567.5, "1.23457e+06"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

TEST(NumberText, FixedShortestAndPlatformDescriptions) {
  EXPECT_EQ(formatFixed(4.54321, 2), "4.54");
  EXPECT_EQ(formatFixed(2.25, 1), "2.2");  // round-half-even on the binary value, as printf does
  EXPECT_EQ(formatFixed(3, 1), "3.0");
  EXPECT_EQ(shortestText(0.1), "0.1");
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0.0"}, {3, "3.0"}, {900, "900.0"}, {0.5, "0.5"}, {-12.25, "-12.25"},
      {1e16, "1e+16"}, {0.00001, "1e-05"}, {1.5e-7, "1.5e-07"}, {0.0001, "0.0001"},
  };
  for (const Case& c : cases) EXPECT_EQ(platformDescription(c.value), c.text) << c.value;
}

TEST(Iso8601, WritesAndReadsTheUtcForm) {
  using namespace std::chrono;
  EXPECT_EQ(formatIso8601(Timestamp{seconds{1700000000}}), "2023-11-14T22:13:20Z");
  EXPECT_EQ(formatIso8601(floorToSecond(system_clock::time_point{} - milliseconds{500})), "1969-12-31T23:59:59Z");
  EXPECT_EQ(formatIso8601(Timestamp{seconds{0}}), "1970-01-01T00:00:00Z");
  EXPECT_EQ(parseIso8601("2023-11-14T22:13:20Z"), Timestamp{seconds{1700000000}});
  for (const char* bad : {"2023-11-14 22:13:20Z", "2023-11-14T22:13:20", "2023-02-30T00:00:00Z",
                          "2023-11-14T24:00:00Z", "not a date", "2023-11-14T22:13:20.5Z", "+023-11-14T22:13:20Z"})
    EXPECT_FALSE(parseIso8601(bad)) << bad;
}

TEST(Unicode, NormalisesCountsAndRepairs) {
  EXPECT_EQ(toNFC("e\xCC\x81"), "\xC3\xA9");
  EXPECT_EQ(toNFC("plain"), "plain");
  EXPECT_EQ(graphemeCount("e\xCC\x81x"), 2u);
  EXPECT_EQ(graphemeCount("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"), 1u);  // thumbs up with skin tone
  EXPECT_EQ(graphemeCount(""), 0u);
  EXPECT_TRUE(isValidUtf8("caf\xC3\xA9"));
  for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
    EXPECT_FALSE(isValidUtf8(bad));
    EXPECT_TRUE(isValidUtf8(repairUtf8(bad)));
  }
  EXPECT_EQ(toLowerCase("AXPopover"), "axpopover");
  EXPECT_EQ(toLowerCase("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
  EXPECT_TRUE(isLetterOrDigit(U'\u00E9'));
  EXPECT_FALSE(isLetterOrDigit(U'-'));
}

TEST(Digest, MatchesPublishedVectors) {
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(fnv1a64Hex(""), "cbf29ce484222325");
  EXPECT_EQ(fnv1a64Hex("a"), "af63dc4c8601ec8c");
  EXPECT_EQ(fnv1a64Hex("foobar"), "85944171f73967e8");
}

}  // namespace
}  // namespace quorbelui::foundation
