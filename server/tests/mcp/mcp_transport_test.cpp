// The server's answers to request lines, in process over the fixture engine,
// and its reading of an input stream through a pipe.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "server/mcp/mcp_transport.hpp"
#include "engine/tests/scenario/engine_fixture.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The text of a tool reply's one content item.
std::string toolText(const std::string& line) {
  foundation::JsonDocument document = foundation::parseJson(line);
  return std::string(document.root().element()["result"]["content"].at(0)["text"].get_string().value());
}

// A build guard whose file changes once `replaced` is set.
struct SwitchableBuild {
  std::atomic<bool> replaced = false;
  BuildGuard guard{[this] { return BuildIdentity{1, replaced ? 2 : 1, {}}; }};
};

class MCPTransportTest : public EngineFixture {
 protected:
  QuorbelEngine engine_ = engine();
  SwitchableBuild build;
  std::vector<MCPResumeState> performed;
  std::optional<std::string> refusalReason;
  std::optional<std::string> performFailure;

  MCPSwap recordingSwap() {
    return {[this] { return refusalReason; },
            [this](const MCPResumeState& state) {
              performed.push_back(state);
              return performFailure;
            }};
  }
  MCPTransport transport(std::optional<MCPResumeState> resume = std::nullopt) {
    return MCPTransport(engine_, build.guard, recordingSwap(), std::move(resume));
  }
  static std::string call(int id, const std::string& name, const std::string& arguments = "{}") {
    return "{\"jsonrpc\":\"2.0\",\"id\":" + std::to_string(id) + ",\"method\":\"tools/call\",\"params\":{\"name\":\"" +
           name + "\",\"arguments\":" + arguments + "}}";
  }
};

TEST_F(MCPTransportTest, ProtocolMethods) {
  MCPTransport server = transport();
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {R"({"id":3,"method":"ping","params":5})", "{\"id\":3,\"jsonrpc\":\"2.0\",\"result\":{}}\n"},
      {R"({"id":"12","method":"ping"})", "{\"id\":\"12\",\"jsonrpc\":\"2.0\",\"result\":{}}\n"},
      {R"({"method":"ping"})", std::nullopt},
      {R"({"method":"tools/call","params":{"name":"verify","arguments":{"scenario":"passing"}}})", std::nullopt},
      {R"({"id":1,"method":"Ping"})",
       "{\"error\":{\"code\":-32601,\"message\":\"unknown method 'Ping'\"},\"id\":1,\"jsonrpc\":\"2.0\"}\n"},
      {R"({"id":2,"method":"notifications/initialized"})",
       "{\"error\":{\"code\":-32601,\"message\":\"unknown method 'notifications/initialized'\"},\"id\":2,"
       "\"jsonrpc\":\"2.0\"}\n"},
  };
  for (const auto& [line, reply] : cases) EXPECT_EQ(server.respond(line), reply) << line;
  for (const char* bad :
       {"nope", "[]", "  ", R"({"id":1.5,"method":"ping"})", "{\"id\":\"a\xff\",\"method\":\"ping\"}"})
    EXPECT_THAT(*server.respond(bad), StartsWith("{\"error\":{\"code\":-32700,\"message\":\"parse error: "));
  EXPECT_FALSE(server.session().snapshot().initialized);
  EXPECT_EQ(server.respond(R"({"method":"notifications/initialized"})"), std::nullopt);
  EXPECT_TRUE(server.session().snapshot().initialized);
}

TEST_F(MCPTransportTest, InitializeRecordsTheLatestClient) {
  MCPTransport server = transport();
  std::string first = *server.respond(
      R"({"id":1,"method":"initialize","params":{"protocolVersion":"2025-01-01","clientInfo":{"name":"a","version":"1"}}})");
  EXPECT_EQ(first,
            "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":{\"capabilities\":{\"tools\":{}},\"protocolVersion\":"
            "\"2024-11-05\",\"serverInfo\":{\"name\":\"quorbelui\",\"version\":\"1.9.0\"}}}\n");
  EXPECT_EQ(server.session().snapshot(), (MCPSessionSnapshot{"2025-01-01", "a", "1", false, 0}));
  EXPECT_EQ(*server.respond(R"({"id":1,"method":"initialize"})"), first);
  EXPECT_EQ(server.session().snapshot(), MCPSessionSnapshot{});
}

TEST_F(MCPTransportTest, ToolCallRefusalsInTheirOrder) {
  MCPTransport server = transport();
  const std::pair<std::string, std::string> cases[] = {
      {R"({"id":1,"method":"tools/call","params":[]})", "tools/call requires params"},
      {R"({"id":1,"method":"tools/call","params":{"arguments":{}}})", "tools/call requires params"},
      {call(1, "no_such_tool", R"({"action":5})"), "unknown tool 'no_such_tool'"},
      {call(1, "simulator_act", R"({"x":"1"})"), "x must be numeric"},
      {call(1, "act", R"({"action":5})"), "act requires an 'action' argument"},
      {call(1, "act", R"({"action":"tap"})"), "act requires a 'probe' argument"},
      {call(1, "web_open", R"({"keep_headed":"yes","profile":3})"), "profile must be a string"},
      {call(1, "web_open", R"({"keep_headed":"yes"})"), "keep_headed must be boolean"},
  };
  for (const auto& [line, text] : cases) {
    std::string reply = *server.respond(line);
    EXPECT_EQ(toolText(reply), text) << line;
    EXPECT_THAT(reply, HasSubstr("\"isError\":true"));
  }
}

TEST_F(MCPTransportTest, ToolCallsRunThroughTheDispatcher) {
  MCPTransport server = transport();
  std::string listed = *server.respond(call(1, "list_scenarios"));
  EXPECT_THAT(listed, HasSubstr("\"isError\":false"));
  EXPECT_THAT(toolText(listed), HasSubstr("\"passing\""));
  std::string verified = *server.respond(call(2, "verify", R"({"scenario":"failing"})"));
  EXPECT_THAT(verified, HasSubstr("\"isError\":false"));
  EXPECT_THAT(toolText(verified), HasSubstr("\"status\":\"FAIL\""));
  // A scenario of the wrong kind counts as absent, and the dispatcher says so.
  std::string untitled = *server.respond(call(3, "render", R"({"scenario":5})"));
  EXPECT_THAT(untitled, HasSubstr("\"isError\":true"));
}

TEST_F(MCPTransportTest, LiveToolCallsCarryTheirDecodedArgumentsToTheirOwnMethod) {
  MCPTransport server = transport();
  // Each answer can only come from the named method reading the argument that
  // the call carried; none reaches an application.
  const std::pair<std::string, std::string> cases[] = {
      {call(1, "live_verify", R"({"pid":3,"timeout":0})"), "timeout must be in (0, 60] seconds"},
      {call(2, "live_inspect", R"({"pid":-3})"), "pid must be positive"},
      {call(3, "live_verify", R"({"pid":3,"surface":"all"})"), "select one surface, not all"},
      {call(4, "live_verify", R"({"pid":3,"expect_text":""})"), "expected text must not be empty"},
      {call(5, "live_act", R"({"pid":3,"detail":"everything"})"), "detail must be summary, delta or full"},
      {call(6, "live_query", R"({"pid":3})"), "live_query requires a target list label or path"},
      {call(7, "live_capture", R"({"pid":3,"output_path":"notes.txt"})"), "output_path must name a .png file"},
      {call(8, "live_vision_act", R"({"pid":3})"), "live_vision_act requires an action"},
      {call(9, "live_script", R"({"script":" \n"})"), "live_script requires a nonempty script"},
  };
  for (const auto& [line, text] : cases) {
    std::string reply = *server.respond(line);
    EXPECT_THAT(reply, HasSubstr("\"isError\":true")) << line;
    foundation::JsonDocument response = foundation::parseJson(toolText(reply));
    EXPECT_EQ(response.root().element()["error"].get_string().value(), "live-unavailable: " + text) << line;
  }
}

TEST_F(MCPTransportTest, AStaleBuildAnswersToolCallsWithItsNotice) {
  MCPTransport server = transport();
  build.replaced = true;
  std::string stale = *build.guard.staleMessage();
  EXPECT_THAT(*server.respond(R"({"id":1,"method":"tools/list"})"), HasSubstr("\"tools\":["));
  EXPECT_EQ(toolText(*server.respond(call(1, "list_scenarios"))), stale);
  server.session().withLock([](MCPSessionState::State& state) { state.pendingNotice = "Notice."; });
  EXPECT_EQ(toolText(*server.respond(call(1, "list_scenarios"))), stale + " Notice.");
}

TEST_F(MCPTransportTest, ServeAnswersLinesInOrderSkipsOverlongOnesAndNeverTheUnendedLast) {
  int input[2], output[2];
  ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
  std::string lines = "{\"id\":1,\"method\":\"ping\"}\n\n   \n{\"id\":2,\"method\":\"ping\"}\r\n" +
                      std::string(MCPTransport::maximumLineBytes + 1, ' ') + "x\n{\"id\":3,\"method\":\"ping\"}\n" +
                      "{\"id\":4,\"method\":\"ping\"}";
  std::thread writer([&] {
    std::string_view rest = lines;
    while (!rest.empty()) {
      ssize_t n = ::write(input[1], rest.data(), rest.size());
      if (n <= 0) break;
      rest.remove_prefix(std::size_t(n));
    }
    ::close(input[1]);
  });
  MCPTransport server = transport();
  EXPECT_FALSE(server.serve(input[0], output[1]));
  writer.join();
  ::close(output[1]);
  std::string replies;
  char buffer[4096];
  for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) replies.append(buffer, std::size_t(n));
  ::close(input[0]);
  ::close(output[0]);
  const std::string tooLong =
      "{\"error\":{\"code\":-32700,\"message\":\"parse error: request line exceeds 8388608 bytes\"},"
      "\"jsonrpc\":\"2.0\"}\n";
  std::vector<std::string> got;
  for (std::size_t start = 0, end; (end = replies.find('\n', start)) != std::string::npos; start = end + 1)
    got.push_back(replies.substr(start, end - start + 1));
  ASSERT_EQ(got.size(), 5u) << replies;
  EXPECT_EQ(got[0], "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":{}}\n");
  EXPECT_THAT(got[1], StartsWith("{\"error\":{\"code\":-32700"));
  EXPECT_EQ(got[2], "{\"id\":2,\"jsonrpc\":\"2.0\",\"result\":{}}\n");
  EXPECT_EQ(got[3], tooLong);
  EXPECT_EQ(got[4], "{\"id\":3,\"jsonrpc\":\"2.0\",\"result\":{}}\n");
}

// Serves the lines through a pipe; true when a swap took over.
bool serveLines(MCPTransport& server, const std::string& lines, std::string& replies) {
  int input[2], output[2];
  if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) return false;
  [[maybe_unused]] ssize_t n = ::write(input[1], lines.data(), lines.size());
  ::close(input[1]);
  bool swapped = server.serve(input[0], output[1]);
  ::close(output[1]);
  char buffer[4096];
  for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;) replies.append(buffer, std::size_t(got));
  ::close(input[0]);
  ::close(output[0]);
  return swapped;
}

TEST_F(MCPTransportTest, SwapAttemptsLeaveTheirNoticeOnTheStaleAnswer) {
  build.replaced = true;
  const std::string stale = *build.guard.staleMessage();
  struct Case {
    std::optional<std::string> refusal;
    std::optional<std::string> failure;
    std::int64_t swapsSoFar;
    std::string notice;
    std::size_t performs;
  };
  const Case cases[] = {
      {"no ledger", std::nullopt, 0, "Automatic swap refused: no ledger.", 0},
      {std::nullopt, "exec failed", 0, "Automatic swap failed: exec failed.", 1},
      {std::nullopt, std::nullopt, 3, "Automatic swap stopped after 3 swaps in this session.", 0},
  };
  for (const Case& c : cases) {
    refusalReason = c.refusal;
    performFailure = c.failure;
    performed.clear();
    MCPTransport server = transport(
        MCPResumeState{{std::nullopt, std::nullopt, std::nullopt, true, c.swapsSoFar}, call(8, "list_scenarios"), ""});
    std::string replies;
    EXPECT_FALSE(serveLines(server, "", replies));
    EXPECT_EQ(toolText(replies), stale + " " + c.notice);
    EXPECT_EQ(performed.size(), c.performs);
  }
}

TEST_F(MCPTransportTest, AnAcceptedSwapHandsOverTheCallAndTheInputAfterIt) {
  build.replaced = true;
  MCPTransport server = transport();
  server.respond(R"({"id":1,"method":"initialize","params":{"clientInfo":{"name":"c"}}})");
  std::string replies;
  const std::string rest = "{\"id\":10,\"method\":\"ping\"}\n{\"id\":11";
  EXPECT_TRUE(serveLines(server, "{\"id\":9,\"method\":\"ping\"}\n" + call(8, "verify") + "\n" + rest, replies));
  EXPECT_EQ(replies, "{\"id\":9,\"jsonrpc\":\"2.0\",\"result\":{}}\n");
  ASSERT_EQ(performed.size(), 1u);
  EXPECT_EQ(performed[0].request, call(8, "verify"));
  EXPECT_EQ(performed[0].buffered, rest);
  EXPECT_EQ(performed[0].session, (MCPSessionSnapshot{std::nullopt, "c", std::nullopt, false, 1}));
  EXPECT_EQ(server.session().snapshot().swaps, 0);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

// A screen whose body waits, on the loop's thread, until the gate opens.
struct Gate {
  std::atomic<bool> entered = false;
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
};

class Held : public probe::QuorbelScenario {
 public:
  explicit Held(Gate& gate) : gate_(&gate) {}
  std::string name() const override { return "held"; }
  ui::View body(probe::ScenarioState&) const override {
    gate_->entered = true;
    gate_->opened.wait();
    return titledCard("Held");
  }

 private:
  Gate* gate_;
};

// This process's peak resident memory in KiB, from /proc.
long peakResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

TEST_F(MCPTransportTest, InputBehindALongCallWaitsInThePipeNotInMemory) {
  constexpr int kLines = 40;
  constexpr std::size_t kLineBytes = std::size_t(2) << 20;
  constexpr long kMarginKiB = 16 << 10;
  Gate gate;
  QuorbelEngine heldEngine = engineOver(
      probe::ScenarioRegistry({probe::ScenarioEntry(kFixtureViewport, [&] { return std::make_shared<Held>(gate); })}));
  MCPTransport server(heldEngine, build.guard, recordingSwap(), std::nullopt);
  int input[2], output[2];
  ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
  // The peak from here on.
  { std::ofstream("/proc/self/clear_refs") << "5"; }
  const long idleKiB = peakResidentKiB();

  std::atomic<std::size_t> written = 0;
  std::atomic<bool> allWritten = false;
  std::thread writer([&] {
    auto put = [&](std::string_view bytes) {
      while (!bytes.empty()) {
        ssize_t n = ::write(input[1], bytes.data(), bytes.size());
        if (n <= 0) return;
        bytes.remove_prefix(std::size_t(n));
        written += std::size_t(n);
      }
    };
    put(call(1, "verify", R"({"scenario":"held"})") + "\n");
    const std::string filler(64 << 10, 'x');
    for (int id = 2; id < 2 + kLines; ++id) {
      std::string head = "{\"id\":" + std::to_string(id) + ",\"method\":\"ping\",\"params\":\"";
      put(head);
      for (std::size_t left = kLineBytes - head.size() - 3; left > 0;) {
        std::size_t piece = std::min(left, filler.size());
        put(std::string_view(filler).substr(0, piece));
        left -= piece;
      }
      put("\"}\n");
    }
    allWritten = true;
    ::close(input[1]);
  });
  long queuedKiB = -1;
  std::size_t writtenWhenMeasured = 0;
  std::thread monitor([&] {
    while (!gate.entered) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Measured once the writer has finished or has made no progress for a
    // while: stopped by a full pipe.
    for (std::size_t seen = written; !allWritten;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      if (written == seen) break;
      seen = written;
    }
    queuedKiB = peakResidentKiB();
    writtenWhenMeasured = written;
    gate.open.set_value();
  });
  std::string replies;
  std::thread drain([&] {
    char buffer[4096];
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) replies.append(buffer, std::size_t(n));
  });
  EXPECT_FALSE(server.serve(input[0], output[1]));
  ::close(output[1]);
  monitor.join();
  writer.join();
  drain.join();
  ::close(input[0]);
  ::close(output[0]);

  EXPECT_LT(writtenWhenMeasured, std::size_t(kLines) * kLineBytes);
  EXPECT_LT(queuedKiB - idleKiB, kMarginKiB) << "idle " << idleKiB << " KiB, queued " << queuedKiB << " KiB";
  // Every line is answered afterwards, in order.
  std::vector<std::string> got;
  for (std::size_t start = 0, end; (end = replies.find('\n', start)) != std::string::npos; start = end + 1)
    got.push_back(replies.substr(start, end - start));
  ASSERT_EQ(got.size(), std::size_t(kLines + 1));
  EXPECT_THAT(got[0], HasSubstr("\"isError\":false"));
  for (int id = 2; id < 2 + kLines; ++id)
    EXPECT_EQ(got[std::size_t(id - 1)], "{\"id\":" + std::to_string(id) + ",\"jsonrpc\":\"2.0\",\"result\":{}}");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
