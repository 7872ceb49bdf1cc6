#include <chrono>
#include <cmath>

#include <gtest/gtest.h>

#include "kernel/lint/quorbel_json.hpp"
#include "testing/golden_file.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::JsonError;
using namespace std::chrono;

Finding finding(Finding::Severity severity) { return Finding{"rule", severity, "node", "message", std::nullopt}; }

TEST(QuorbelRecord, ConstructorFloorsTheTimestampAndDerivesTheStatus) {
  Quorbel later("s", {}, system_clock::time_point{} + milliseconds{1700000000900});
  EXPECT_EQ(foundation::formatIso8601(later.timestamp), "2023-11-14T22:13:20Z");
  Quorbel before("s", {}, system_clock::time_point{} - milliseconds{500});
  EXPECT_EQ(foundation::formatIso8601(before.timestamp), "1969-12-31T23:59:59Z");
  EXPECT_EQ(later.schemaVersion, "1.2");

  using S = Finding::Severity;
  EXPECT_EQ(Quorbel::derivedStatus({}), Quorbel::Status::pass);
  EXPECT_EQ(Quorbel::derivedStatus({finding(S::warning)}), Quorbel::Status::pass);
  EXPECT_EQ(Quorbel::derivedStatus({finding(S::warning), finding(S::error)}), Quorbel::Status::fail);
}

TEST(QuorbelRecord, MinimalFormHasExactlyTheRequiredKeys) {
  Quorbel quorbel("s", {Finding{"r", Finding::Severity::warning, "", "m", std::nullopt}},
                  system_clock::time_point{} + seconds{1700000000});
  EXPECT_EQ(writeQuorbel(quorbel),
            R"({"findings":[{"message":"m","nodeID":"","rule":"r","severity":"warning"}],"scenario":"s",)"
            R"("schemaVersion":"1.2","status":"PASS","timestamp":"2023-11-14T22:13:20Z","timing":{}})"
            "\n");
}

TEST(QuorbelRecord, FullFixtureRoundTripsByteForByte) {
  std::string text = testing::readSourceFile("kernel/tests/fixtures/quorbel_full.json");
  Quorbel quorbel = readQuorbel(text);
  EXPECT_EQ(quorbel.status, Quorbel::Status::fail);
  ASSERT_TRUE(quorbel.delta);
  EXPECT_EQ(quorbel.delta->summary(), "added 1, removed 1, moved 1, changed 1");
  EXPECT_EQ(writeQuorbel(quorbel, foundation::JsonStyle::pretty), text);
  EXPECT_EQ(readQuorbel(writeQuorbel(quorbel)), quorbel);
}

std::string payload(const std::string& schema, const std::string& timestamp, const std::string& status,
                    const std::string& severity = "warning") {
  return R"({"schemaVersion":")" + schema + R"(","scenario":"s","timestamp":")" + timestamp + R"(","status":")" +
         status + R"(","findings":[{"rule":"r","severity":")" + severity + R"(","nodeID":"","message":"m"}]})";
}

TEST(QuorbelRecord, ReaderChecksInOrderWithExactTexts) {
  struct Case {
    std::string text;
    std::string description;
  } cases[] = {
      {payload("2.0", "2023-11-14T22:13:20Z", "PASS"),
       "payload declares schema '2.0', incompatible with this kernel's '1.2'"},
      {payload("1.2.3", "yesterday", "FAIL"), "payload declares schema '1.2.3', incompatible with this kernel's '1.2'"},
      {payload("v1", "2023-11-14T22:13:20Z", "PASS"),
       "payload declares schema 'v1', incompatible with this kernel's '1.2'"},
      {payload("1.0", "yesterday", "FAIL"), "expected an ISO-8601 UTC timestamp, got 'yesterday'"},
      {payload("1.2", "2023-11-14T22:13:20Z", "FAIL"), "status 'FAIL' contradicts the findings, which derive 'PASS'"},
      {payload("1.2", "2023-11-14T22:13:20Z", "PASS", "error"),
       "status 'PASS' contradicts the findings, which derive 'FAIL'"},
  };
  for (const Case& c : cases) {
    try {
      readQuorbel(c.text);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const JsonError& e) {
      EXPECT_EQ(e.description(), c.description);
      EXPECT_EQ(e.errorCase(), JsonError::Case::dataCorrupted);
    }
  }
  EXPECT_THROW(readQuorbel(payload("1.2", "2023-11-14T22:13:20Z", "pass")), JsonError);
  EXPECT_THROW(readQuorbel(payload("1.2", "2023-11-14T22:13:20Z", "PASS", "Warning")), JsonError);
  EXPECT_THROW(
      readQuorbel(R"({"schemaVersion":"1.2","scenario":"s","timestamp":"2023-11-14T22:13:20Z","status":"PASS"})"),
      JsonError);

  Quorbel accepted = readQuorbel(payload("1", "2023-11-14T22:13:20Z", "PASS"));
  EXPECT_EQ(accepted.schemaVersion, "1");
  EXPECT_EQ(accepted.timing, Quorbel::Timing{});
}

TEST(QuorbelRecord, EveryWrittenDateReadsBackAsTheSameInstant) {
  // The clock's nanosecond type ends at 1677-09-21T00:12:43.145 and 2262-04-11T23:47:16.854.
  struct Case {
    std::string text;
    sys_seconds instant;
  } cases[] = {
      {"0000-01-01T00:00:00Z", sys_days{year{0} / January / 1}},
      {"0001-01-01T00:00:00Z", sys_days{year{1} / January / 1}},
      {"1677-09-21T00:12:43Z", sys_days{year{1677} / September / 21} + minutes{12} + seconds{43}},
      {"1677-09-21T00:12:44Z", sys_days{year{1677} / September / 21} + minutes{12} + seconds{44}},
      {"1678-01-01T00:00:00Z", sys_days{year{1678} / January / 1}},
      {"2262-04-11T23:47:16Z", sys_days{year{2262} / April / 11} + hours{23} + minutes{47} + seconds{16}},
      {"2262-04-11T23:47:17Z", sys_days{year{2262} / April / 11} + hours{23} + minutes{47} + seconds{17}},
      {"2263-01-01T00:00:00Z", sys_days{year{2263} / January / 1}},
      {"9999-12-31T23:59:59Z", sys_days{year{9999} / December / 31} + hours{23} + minutes{59} + seconds{59}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Quorbel read = readQuorbel(payload("1.2", c.text, "PASS"));
    EXPECT_EQ(read.timestamp, c.instant);
    std::string written = writeQuorbel(read);
    EXPECT_NE(written.find("\"timestamp\":\"" + c.text + "\""), std::string::npos) << written;
    EXPECT_EQ(readQuorbel(written), read);
  }
}

TEST(QuorbelRecord, TimingEqualityAndNonFiniteTiming) {
  Quorbel a("s", {}, system_clock::time_point{});
  Quorbel b = a;
  a.timing.evaluateMs = std::nan("");
  b.timing.evaluateMs = std::nan("");
  EXPECT_NE(a, b);
  EXPECT_THROW(writeQuorbel(a), JsonError);
  a.timing.evaluateMs = b.timing.evaluateMs = 2.5;
  EXPECT_EQ(a, b);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
