// The lifeline of a host process: which parent it watches, and that its
// timer or its parent's exit calls the action once, whichever comes first.

#include <chrono>
#include <csignal>
#include <future>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/accessibility/shell/host_lifeline.hpp"

namespace quorbelui::platform::accessibility {
namespace {
namespace QUORBELUI_TEST_UNIT {

EnvironmentLookup parentSetTo(std::optional<std::string> value) {
  return [value](const char* name) -> std::optional<std::string> {
    if (std::string(name) == HostLifeline::parentVariable) return value;
    return std::nullopt;
  };
}

TEST(HostLifeline, ReadsTheParentPidStrictly) {
  const std::vector<std::pair<std::optional<std::string>, std::optional<std::int32_t>>> cases{
      {"4242", 4242},     {"+4242", 4242}, {"2", 2},      {"2147483647", 2147483647},
      {"0", {}},          {"1", {}},       {"-7", {}},    {"", {}},
      {std::nullopt, {}}, {" 4242", {}},   {"4242x", {}}, {"4242 ", {}},
      {"2147483648", {}}, {"+", {}},       {"-", {}},     {"++4242", {}},
      {"+-4242", {}},     {"0x10", {}},
  };
  for (const auto& [text, pid] : cases)
    EXPECT_EQ(HostLifeline::parentPID(parentSetTo(text)), pid) << text.value_or("(unset)");
}

// Counts the action's calls and lets a test wait for the first.
struct Fired {
  std::promise<void> first;
  std::atomic<int> calls{0};
  std::function<void()> action() {
    return [this] {
      if (calls.fetch_add(1) == 0) first.set_value();
    };
  }
  bool within(std::chrono::seconds limit) { return first.get_future().wait_for(limit) == std::future_status::ready; }
};

// A child that waits to be killed.
pid_t sleepingChild() {
  pid_t pid = ::fork();
  if (pid == 0) {
    for (;;) ::pause();
  }
  return pid;
}

TEST(HostLifeline, TheTimerFiresAtOnceForNoLifetimeAndNeverAfterTheHandleGoes) {
  for (double lifetime : {0.0, -3.0, std::nan("")}) {
    Fired fired;
    auto handle = HostLifeline::install(std::nullopt, lifetime, fired.action());
    EXPECT_FALSE(handle->watchesParent());
    EXPECT_TRUE(fired.within(std::chrono::seconds(30))) << lifetime;
    handle.reset();
    EXPECT_EQ(fired.calls, 1);
  }
  Fired never;
  auto handle = HostLifeline::install(std::nullopt, 3600, never.action());
  handle.reset();
  EXPECT_EQ(never.calls, 0);
}

TEST(HostLifeline, TheParentsExitFiresBeforeTheLifetime) {
  pid_t parent = sleepingChild();
  ASSERT_GT(parent, 0);
  Fired fired;
  auto handle = HostLifeline::install(parent, 3600, fired.action());
  EXPECT_TRUE(handle->watchesParent());
  EXPECT_EQ(fired.calls, 0);
  ::kill(parent, SIGKILL);
  EXPECT_TRUE(fired.within(std::chrono::seconds(30)));
  ::waitpid(parent, nullptr, 0);
  handle.reset();
  EXPECT_EQ(fired.calls, 1);

  // Reaped before the watch began: the host ends at once rather than live out its lifetime.
  Fired gone;
  handle = HostLifeline::install(parent, 3600, gone.action());
  EXPECT_TRUE(gone.within(std::chrono::seconds(30)));
}

TEST(HostLifeline, ALivingParentLeavesTheTimerToEndIt) {
  pid_t parent = sleepingChild();
  ASSERT_GT(parent, 0);
  Fired fired;
  auto handle = HostLifeline::install(parent, 0.05, fired.action());
  EXPECT_TRUE(fired.within(std::chrono::seconds(30)));
  ::kill(parent, SIGKILL);
  ::waitpid(parent, nullptr, 0);
  handle.reset();
  EXPECT_EQ(fired.calls, 1);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::platform::accessibility
