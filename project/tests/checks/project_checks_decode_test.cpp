#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "live/runtime/live_target.hpp"
#include "project/checks/bounded_text.hpp"
#include "project/checks/project_checks.hpp"
#include "runtime/environment/live_runtime_failure.hpp"
#include "simulator/control/simulator_failure.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/json_error.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

// "ok", or the error's type and description.
std::string outcome(const std::string& bytes) {
  try {
    ProjectChecks::decode(bytes);
    return "ok";
  } catch (const LiveRuntimeFailure& error) {
    return error.errorCase() == LiveRuntimeFailure::Case::invalidRequest ? std::string("invalid: ") + error.what()
                                                                         : std::string("live other: ") + error.what();
  } catch (const LiveTargetProblem& error) {
    return std::string("target: ") + error.what();
  } catch (const SimulatorRuntime::Failure& error) {
    return std::string("simulator: ") + error.what();
  } catch (const foundation::JsonError& error) {
    return "json";
  }
}

std::string file(const std::vector<std::string>& checks) {
  std::string text = R"({"checks": [)";
  for (std::size_t i = 0; i < checks.size(); ++i) text += (i ? "," : "") + checks[i];
  return text + "]}";
}

std::string web(const std::string& name) {
  return R"({"name": ")" + name + R"(", "kind": "web", "url": "http://127.0.0.1:4321/"})";
}

std::string named(std::size_t count) {
  std::vector<std::string> checks;
  for (std::size_t i = 0; i < count; ++i) checks.push_back(web("c" + std::to_string(i)));
  return file(checks);
}

const std::string kIncompatible = "invalid: check fields are incompatible with their kind or exceed limits";
const std::string kCount = "invalid: checks must contain 1...100 uniquely named targets";
const std::string kURL = "invalid: web check requires an http, https or file URL without credentials";
const std::string kRunner = "invalid: web runner requires runner and subject, without URL or expectText";
const std::string kPid = "invalid: live check requires a process ID greater than one";

TEST(ProjectChecksDecode, ValidationTableNamesTheFirstRuleBroken) {
  struct Case {
    std::string label;
    std::string bytes;
    std::string expected;
  };
  const std::string name200(200, 'n');
  const std::vector<Case> cases{
      {"one web check", file({web("home")}), "ok"},
      {"extra top-level key", R"({"version": 1, "checks": [)" + web("home") + "]}",
       "invalid: check manifest contains unsupported fields"},
      {"no checks key", R"({"check": []})", "json"},
      {"top level an array", "[]", "json"},
      {"not JSON", "{", "json"},
      {"checks not objects", R"({"checks": [1]})", "json"},
      {"no checks", file({}), kCount},
      {"100 checks", named(100), "ok"},
      {"101 checks", named(101), kCount},
      {"home twice", file({web("home"), web("home")}), kCount},
      {"home and Home", file({web("home"), web("Home")}), "ok"},
      {"home and home with a space", file({web("home"), web("home ")}), "ok"},
      {"composed and decomposed e acute", file({web("caf\u00e9"), web("cafe\u0301")}), kCount},
      {"null foreign key", file({R"({"name": "s", "kind": "scenario", "scenario": "a", "url": null})"}), kIncompatible},
      {"unknown key", file({R"({"name": "s", "kind": "scenario", "scenario": "a", "note": "x"})"}), kIncompatible},
      {"kind Web", file({R"({"name": "w", "kind": "Web", "url": "http://a.test/"})"}), kIncompatible},
      {"kind page", file({R"({"name": "w", "kind": "page", "url": "http://a.test/"})"}), kIncompatible},
      {"name of 200 bytes", file({web(name200)}), "ok"},
      {"name of 201 bytes", file({web(name200 + "n")}), kIncompatible},
      {"name of spaces", file({web("   ")}), kIncompatible},
      {"name with NUL", file({web("a\\u0000b")}), kIncompatible},
      {"blank expectText", file({R"({"name": "w", "kind": "web", "url": "http://a.test/", "expectText": "\n"})"}),
       kIncompatible},
      {"colorScheme DARK", file({R"({"name": "s", "kind": "scenario", "scenario": "a", "colorScheme": "DARK"})"}),
       "ok"},
      {"colorScheme auto", file({R"({"name": "s", "kind": "scenario", "scenario": "a", "colorScheme": "auto"})"}),
       "invalid: check colorScheme must be 'light' or 'dark'"},
      {"width 100 height 8192",
       file({R"({"name": "w", "kind": "web", "url": "http://a.test/", "width": 100, "height": 8192})"}), "ok"},
      {"width 99", file({R"({"name": "w", "kind": "web", "url": "http://a.test/", "width": 99, "height": 800})"}),
       "invalid: check width must be 100...8192 CSS pixels"},
      {"width alone", file({R"({"name": "w", "kind": "web", "url": "http://a.test/", "width": 1280})"}),
       "invalid: check viewport requires both width and height"},
      {"height 50 alone", file({R"({"name": "w", "kind": "web", "url": "http://a.test/", "height": 50})"}),
       "invalid: check height must be 100...8192 CSS pixels"},
      {"height alone", file({R"({"name": "w", "kind": "web", "url": "http://a.test/", "height": 800})"}),
       "invalid: check viewport requires both width and height"},
      {"scenario missing", file({R"({"name": "s", "kind": "scenario"})"}), "invalid: scenario check requires scenario"},
      {"appkit without subject", file({R"({"name": "a", "kind": "appkit", "runner": "r"})"}),
       "invalid: appkit check requires runner and subject"},
      {"web runner", file({R"({"name": "w", "kind": "web", "runner": "r", "subject": "s"})"}), "ok"},
      {"web runner with url", file({R"({"name": "w", "kind": "web", "runner": "r", "subject": "s", "url": "x"})"}),
       kRunner},
      {"web runner with expectText",
       file({R"({"name": "w", "kind": "web", "runner": "r", "subject": "s", "expectText": "x"})"}), kRunner},
      {"runner without subject", file({R"({"name": "w", "kind": "web", "runner": "r"})"}), kRunner},
      {"scheme in capitals", file({R"({"name": "w", "kind": "web", "url": "HTTPS://a.test/"})"}), "ok"},
      {"file URL", file({R"({"name": "w", "kind": "web", "url": "file:///tmp/index.html"})"}), "ok"},
      {"ftp", file({R"({"name": "w", "kind": "web", "url": "ftp://a.test/"})"}), kURL},
      {"no scheme", file({R"({"name": "w", "kind": "web", "url": "a.test/page"})"}), kURL},
      {"user name", file({R"({"name": "w", "kind": "web", "url": "http://me@a.test/"})"}), kURL},
      {"user and password", file({R"({"name": "w", "kind": "web", "url": "http://me:pw@a.test/"})"}), kURL},
      {"no url", file({R"({"name": "w", "kind": "web"})"}), kURL},
      {"url with a space", file({R"({"name": "w", "kind": "web", "url": "http://a.test/a b"})"}), kURL},
      {"live", file({R"({"name": "l", "kind": "live", "pid": 2, "surface": "toolbar:1"})"}), "ok"},
      {"live pid 1", file({R"({"name": "l", "kind": "live", "pid": 1})"}), kPid},
      {"live without pid", file({R"({"name": "l", "kind": "live"})"}), kPid},
      {"live pid 1.5", file({R"({"name": "l", "kind": "live", "pid": 1.5})"}), "json"},
      {"live pid 2^31", file({R"({"name": "l", "kind": "live", "pid": 2147483648})"}), "json"},
      {"surface ALL", file({R"({"name": "l", "kind": "live", "pid": 40, "surface": "ALL"})"}),
       "invalid: select one surface, not all"},
      {"surface window:x", file({R"({"name": "l", "kind": "live", "pid": 40, "surface": "window:x"})"}),
       "target: unknown surface 'window:x' \u2014 use window:N, toolbar:N, menubar, extras or all"},
      {"blank live expectText", file({R"({"name": "l", "kind": "live", "pid": 40, "expectText": " "})"}),
       kIncompatible},
      {"simulator",
       file({R"({"name": "s", "kind": "simulator", "bundleId": "com.example.App",)"
             R"( "contentSize": "accessibility-large", "device": "iPhone 16"})"}),
       "ok"},
      {"content size Large", file({R"({"name": "s", "kind": "simulator", "contentSize": "Large"})"}),
       "invalid: simulator check contentSize 'Large' is invalid"},
      {"empty device", file({R"({"name": "s", "kind": "simulator", "device": ""})"}),
       "invalid: simulator check device must be non-empty bounded text"},
      {"bad bundle id", file({R"({"name": "s", "kind": "simulator", "bundleId": " nodot "})"}),
       "simulator: invalid simulator bundle identifier ' nodot '"},
      {"checks 3 and 5 bad",
       file({web("a"), web("b"), R"({"name": "c", "kind": "live", "pid": 1})", web("d"),
             R"({"name": "e", "kind": "Web"})"}),
       kPid},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(c.bytes), c.expected) << c.label;
}

TEST(ProjectChecksDecode, SizeLimitHoldsAtExactlyOneMebibyte) {
  std::string exact = file({web("home")});
  exact.append(ProjectChecks::maximumBytes - exact.size(), ' ');
  ASSERT_EQ(exact.size(), 1048576u);
  EXPECT_EQ(outcome(exact), "ok");
  // Not JSON at all: the size test comes before any parsing.
  EXPECT_EQ(outcome(std::string(ProjectChecks::maximumBytes + 1, '{')), "invalid: check manifest too large");
}

TEST(ProjectChecksDecode, ValuesComeBackUnchanged) {
  ProjectChecks checks = ProjectChecks::decode(file(
      {R"({"name": " padded ", "kind": "live", "pid": 7, "expectText": "Sign in"})",
       R"({"name": "s", "kind": "simulator", "bundleId": " com.example.App ", "colorScheme": "Dark", "matrix": true})"}));
  ASSERT_EQ(checks.checks.size(), 2u);
  EXPECT_EQ(checks.checks[0].name, " padded ");
  EXPECT_EQ(checks.checks[0].surface, std::nullopt);
  EXPECT_EQ(checks.checks[0].pid, 7);
  EXPECT_EQ(checks.checks[1].bundleId, " com.example.App ");
  EXPECT_EQ(checks.checks[1].colorScheme, "Dark");
  EXPECT_EQ(checks.checks[1].matrix, true);
}

TEST(ProjectChecksDecode, FileReadingTakesRegularFilesOnlyAndStopsPastTheLimit) {
  quorbelui::testing::TemporaryFolder folder;
  const std::filesystem::path good = folder / "checks.json";
  std::ofstream(good) << file({web("home")});
  EXPECT_EQ(ProjectChecks::decodeFile(good).checks.at(0).name, "home");

  const std::filesystem::path large = folder / "large.json";
  std::ofstream(large) << std::string(3 * ProjectChecks::maximumBytes, ' ');
  try {
    ProjectChecks::decodeFile(large);
    FAIL() << "a large file was read";
  } catch (const LiveRuntimeFailure& error) {
    EXPECT_STREQ(error.what(), "check manifest too large");
  }

  const std::filesystem::path fifo = folder / "fifo.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(ProjectChecks::decodeFile(fifo), foundation::FileError);
  EXPECT_THROW(ProjectChecks::decodeFile(folder.path()), foundation::FileError);
  EXPECT_THROW(ProjectChecks::decodeFile(folder / "missing.json"), foundation::FileError);
}

TEST(BoundedText, NeedsAVisibleCharacterNoNulAndAtMostTheLimitAsWritten) {
  struct Case {
    std::optional<std::string> text;
    std::size_t limit;
    bool bounded;
  };
  const std::vector<Case> cases{
      {std::nullopt, 10, false}, {"", 10, false},       {" \t\n\u2003", 10, false}, {std::string("a\0b", 3), 10, false},
      {"  abc  ", 7, true},      {"  abc  ", 6, false}, {"\u00e9", 2, true},        {"\u00e9", 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isBoundedText(c.text, c.limit), c.bounded) << c.text.value_or("<none>");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
