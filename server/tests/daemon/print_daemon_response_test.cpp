#include "server/daemon/print_daemon_response.hpp"

#include <gtest/gtest.h>

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

constexpr std::string_view kPaintNote =
    "PAINT UNVERIFIED: Semantic layout was measured; painted overlap or occlusion remains unverified. Review the "
    "cited web-paint-unverified findings.\n";

struct Printed {
  ExitCode status;
  std::string out;
  std::string err;
};

Printed printed(const DaemonResponse& response, bool pretty = false) {
  CapturedOutput output;
  ExitCode status = printDaemonResponse(response, output, pretty);
  return {status, output.standardOutput(), output.standardError()};
}

DaemonResponse answered(DaemonResult result) { return {true, "9", std::move(result), std::nullopt, std::nullopt}; }

Quorbel quorbelWith(std::vector<Finding> findings) {
  return Quorbel("web/default", std::move(findings), std::chrono::system_clock::time_point{});
}

Finding paintFinding(std::string node) {
  return {"web-paint-unverified", Finding::Severity::warning, std::move(node), "m", std::nullopt};
}

TEST(PrintDaemonResponseTest, FailuresPrintTheWholeResponseAndTheirErrorLine) {
  DaemonResponse failed{false, "1", Pong{"1.2"}, "web-unavailable: boom", std::nullopt};
  Printed p = printed(failed);
  EXPECT_EQ(p.status, ExitCode::couldNotVerify);
  EXPECT_EQ(p.err, "web-unavailable: boom\n");
  EXPECT_EQ(p.out, R"({"error":"web-unavailable: boom","id":"1","ok":false,"result":{"pong":"1.2"}})"
                   "\n");

  Printed empty = printed({true, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  EXPECT_EQ(empty.status, ExitCode::couldNotVerify);
  EXPECT_EQ(empty.err, "no result\n");
  EXPECT_EQ(empty.out, "{\"ok\":true}\n");

  EXPECT_EQ(printed({false, std::nullopt, std::nullopt, "", std::nullopt}).err, "\n");
}

TEST(PrintDaemonResponseTest, QuorbelsCarryThePaintNoteOnceAndTheirStatus) {
  Printed pass = printed(answered(quorbelWith({paintFinding("a"), paintFinding("b")})));
  EXPECT_EQ(pass.status, ExitCode::pass);
  EXPECT_EQ(pass.err, kPaintNote);
  EXPECT_EQ(pass.out.substr(0, 1), "{");
  EXPECT_EQ(pass.out.find("\"ok\""), std::string::npos) << "only the payload is printed";

  Printed fail = printed(answered(quorbelWith({{"clipped-text", Finding::Severity::error, "n", "m", std::nullopt}})));
  EXPECT_EQ(fail.status, ExitCode::quorbelFailed);
  EXPECT_EQ(fail.err, "");
}

TEST(PrintDaemonResponseTest, PayloadKindsAndWholeResponseKinds) {
  SemanticNode tree;
  tree.id = "web-root";
  Printed treePrinted = printed(answered(tree));
  EXPECT_EQ(treePrinted.status, ExitCode::pass);
  EXPECT_EQ(treePrinted.out.find("\"result\""), std::string::npos);

  Printed sessions = printed(answered(WebSessionList{{{"default", 42, "http://127.0.0.1:1/"}}}));
  EXPECT_EQ(sessions.out, R"([{"pid":42,"profile":"default","url":"http://127.0.0.1:1/"}])"
                          "\n");
  EXPECT_EQ(printed(answered(WebSessionList{})).out, "[]\n");

  Printed pong = printed(answered(Pong{"1.2"}));
  EXPECT_EQ(pong.status, ExitCode::pass);
  EXPECT_EQ(pong.out, R"({"id":"9","ok":true,"result":{"pong":"1.2"}})"
                      "\n");
  EXPECT_EQ(pong.err, "");
}

TEST(PrintDaemonResponseTest, PrettyChangesOnlyTheIndentation) {
  Printed compact = printed(answered(WebSessionList{{{"default", 42, "u"}}}));
  Printed pretty = printed(answered(WebSessionList{{{"default", 42, "u"}}}), true);
  EXPECT_EQ(pretty.status, compact.status);
  EXPECT_NE(pretty.out, compact.out);
  std::string squeezed;
  for (char c : pretty.out)
    if (c != ' ' && c != '\n') squeezed += c;
  EXPECT_EQ(squeezed + "\n", compact.out);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
