#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "project/runner/broker_session.hpp"
#include "project/runner/runner_broker_failure.hpp"
#include "project/tests/runner/project_files.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using ::quorbelui::testing::TemporaryFolder;

// A consumer host on the MCP wire: notes its start and every line it reads
// in $HOST_LOG, answers every request with its id (a "mismatch" request with
// another one), and leaves notifications unanswered.
constexpr const char* kFakeHost = R"(#!/bin/sh
echo start >> "$HOST_LOG"
while IFS= read -r line; do
  printf '%s\n' "$line" >> "$HOST_LOG"
  id=$(printf '%s' "$line" | sed -n 's/.*"id":\([^,}]*\).*/\1/p')
  [ -z "$id" ] && continue
  case "$line" in *'"mismatch"'*) id=999 ;; esac
  printf '{"id":%s,"jsonrpc":"2.0","result":{}}\n' "$id"
done
)";

class BrokerSessionTest : public ::testing::Test {
 protected:
  BrokerSessionTest() : root_(fs::canonical(folder_.path()) / "project"), log_(folder_ / "host.log") {
    testing::writeProjectFile(root_ / ".quorbelui" / "config.json", R"({"runner":"host.sh"})");
    testing::writeProjectFile(root_ / "host.sh", kFakeHost);
    fs::permissions(root_ / "host.sh", fs::perms::owner_all);
    testing::writeProjectFile(root_ / "src" / "main.cpp", "one");
  }

  std::unique_ptr<ProjectRunnerBroker::Session> session(bool injectedBuild = true) {
    ProjectRunnerBroker::Session::Settings settings;
    settings.limits.pollMilliseconds = 20;
    settings.limits.replySeconds = 10;
    settings.throttleSeconds = 1;
    settings.stopGraceSeconds = 5;
    settings.environment = {{"PATH", "/usr/bin:/bin"}, {"HOST_LOG", log_.string()}};
    return std::make_unique<ProjectRunnerBroker::Session>(
        ProjectRunner::Destination{root_ / "host.sh", root_}, BrokerWires::Wire::mcp, [] { return false; },
        injectedBuild,
        [this](const fs::path&, const BrokerWires::ShouldStop&) {
          ++builds_;
          if (build_) build_();
        },
        [](const fs::path&) { return std::optional<fs::path>(); }, settings);
  }

  static std::string request(const std::string& method, int id) {
    return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":")" + method + "\"}";
  }
  static std::string ok(int id) { return R"({"id":)" + std::to_string(id) + R"(,"jsonrpc":"2.0","result":{}})" "\n"; }
  static std::string error(int id, const std::string& message) {
    return R"({"error":{"code":-32000,"message":"consumer-unavailable: )" + message + R"("},"id":)" +
           std::to_string(id) + R"(,"jsonrpc":"2.0"})" "\n";
  }

  TemporaryFolder folder_;
  fs::path root_;
  fs::path log_;
  int builds_ = 0;
  std::function<void()> build_;
};

TEST_F(BrokerSessionTest, RelaysRequestsAndReplaysTheHandshakeToAFreshHost) {
  auto broker = session();
  const std::string initialize = request("initialize", 1);
  const std::string initialized = R"({"jsonrpc":"2.0","method":"notifications/initialized"})";
  EXPECT_EQ(broker->handle(initialize), ok(1));
  EXPECT_EQ(broker->handle(initialized), std::nullopt);
  EXPECT_EQ(broker->handle(request("tools/list", 2)), ok(2));
  EXPECT_EQ(builds_, 1);
  EXPECT_EQ(testing::readProjectFile(log_), "start\n" + initialize + "\n" + initialized + "\n" + request("tools/list", 2) + "\n");

  // An edit: a fresh host hears the handshake before the request.
  testing::writeProjectFile(root_ / "src" / "main.cpp", "two");
  EXPECT_EQ(broker->handle(request("tools/list", 3)), ok(3));
  EXPECT_EQ(builds_, 2);
  EXPECT_EQ(testing::readProjectFile(log_).substr(testing::readProjectFile(log_).rfind("start\n")),
            "start\n" + initialize + "\n" + initialized + "\n" + request("tools/list", 3) + "\n");
}

TEST_F(BrokerSessionTest, AnswersForItselfWhenARequestCannotBeRelayed) {
  auto broker = session();
  EXPECT_EQ(broker->handle("[1]"), R"({"error":{"code":-32000,"message":"consumer-unavailable: malformed request"},"id":null,"jsonrpc":"2.0"})" "\n");
  EXPECT_EQ(broker->handle(request("mismatch", 4)), error(4, "consumer response ID mismatch"));
  // A failed request leaves no host: the next one starts a fresh host.
  EXPECT_EQ(broker->handle(request("tools/list", 5)), ok(5));
  const std::string log = testing::readProjectFile(log_);
  EXPECT_NE(log.find("start\n", log.find("start\n") + 1), std::string::npos) << log;

  testing::writeProjectFile(root_ / ".quorbelui" / "config.json", R"({"runner":"other.sh"})");
  EXPECT_EQ(broker->handle(request("tools/list", 6)),
            error(6, "consumer runner configuration changed; restart the broker"));
}

TEST_F(BrokerSessionTest, AFailedBuildIsThrottledAndAToolCallFailsAsAToolResult) {
  auto broker = session();
  build_ = [] { throw RunnerBrokerFailure("consumer build failed; stale runner was not executed"); };
  EXPECT_EQ(broker->handle(request("tools/call", 1)),
            R"({"id":1,"jsonrpc":"2.0","result":{"content":[{"text":"consumer-unavailable: consumer build failed; stale runner was not executed","type":"text"}],"isError":true}})" "\n");
  EXPECT_EQ(broker->handle(request("tools/list", 2)),
            error(2, "consumer build unavailable; retry after editing or one second"));
  EXPECT_EQ(builds_, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(1050));
  build_ = nullptr;
  EXPECT_EQ(broker->handle(request("tools/list", 3)), ok(3));
  EXPECT_EQ(builds_, 2);

  int generation = 0;
  build_ = [&] { testing::writeProjectFile(root_ / "src" / "generated.cpp", std::to_string(++generation)); };
  testing::writeProjectFile(root_ / "src" / "main.cpp", "edited");
  EXPECT_EQ(broker->handle(request("tools/list", 4)), error(4, "consumer changed during build; retry required"));
}

TEST_F(BrokerSessionTest, WithoutABuildAnEditedSourceIsRefused) {
  auto broker = session(/*injectedBuild=*/false);
  EXPECT_EQ(broker->handle(request("tools/list", 1)), ok(1));
  testing::writeProjectFile(root_ / "src" / "main.cpp", "edited");
  EXPECT_EQ(broker->handle(request("tools/list", 2)),
            error(2, "runner not rebuilt after source change: the manifest declares no buildProduct, so rebuild the "
                     "runner (or restart the broker to accept the current binary)"));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
