#include "discover/command_line/discover_arguments.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "discover/census/directory_error.hpp"
#include "discover/command_line/resolve_root.hpp"
#include "discover/command_line/usage_error.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

using Census = DiscoverArguments::Census;
using Emit = DiscoverArguments::Emit;

TEST(DiscoverArguments, ParsesEachFormWithFlagsInAnyOrder) {
  struct Case {
    std::vector<std::string> arguments;
    DiscoverArguments expected;
  };
  std::vector<Case> const cases{
      {{"census", "--pretty", "p", "--summary", "--pretty"}, {Census{"p", false, true, true}}},
      {{"census", "--uncovered-only", "-v"}, {Census{"-v", true, false, false}}},
      {{"emit-subjects", "--import", "A", "x", "--output", "a", "--testable-import", "T", "--import", "B", "--output",
        "b", "--summary"},
       {Emit{"x", "b", {"A", "B"}, {"T"}, true, false}}},
      {{"emit-subjects", "x", "--output", "-"}, {Emit{"x", "-", {}, {}, false, false}}},
      {{"help", "census", "x"}, {DiscoverArguments::Help{}}},
      {{"-h"}, {DiscoverArguments::Help{}}},
      {{"--version", "--bogus"}, {DiscoverArguments::Version{}}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    EXPECT_EQ(DiscoverArguments::parse(c.arguments), c.expected);
  }
}

TEST(DiscoverArguments, UsageHasItsFourLinesWithoutAFinalLineFeed) {
  EXPECT_EQ(DiscoverArguments::usage,
            "usage: quorbelui-discover census <path> [--uncovered-only] [--summary] [--pretty]\n"
            "       quorbelui-discover emit-subjects <path> --output <file> [--import <Module>]...\n"
            "           [--testable-import <Module>]... [--summary] [--pretty]\n"
            "       quorbelui-discover --version | --help");
  try {
    DiscoverArguments::parse({"frobnicate", "x"});
    ADD_FAILURE();
  } catch (const UsageError& error) {
    EXPECT_EQ(error, UsageError::unknownCommand("frobnicate"));
    EXPECT_EQ(error.description(), "unknown command frobnicate\n" + std::string(DiscoverArguments::usage));
  }
}

TEST(ResolveRoot, StandardizesLexicallyAndRefusesWhatIsNotAFolder) {
  testing::TemporaryFolder folder;
  std::filesystem::create_directories(folder / "a/b");
  foundation::writeFileAtomically(folder / "a/file", "");
  std::filesystem::create_symlink(folder / "a/b", folder / "link");
  std::string base = folder.path().string();
  EXPECT_EQ(resolveRoot(base + "/a/./b/../b/"), base + "/a/b");
  EXPECT_EQ(resolveRoot(base + "/link"), base + "/link");
  EXPECT_EQ(resolveRoot("/"), "/");
  EXPECT_EQ(standardizedPath("x/../y"), (std::filesystem::current_path() / "y").string());
  for (std::string path : {base + "/a/file", base + "/a/missing/../missing"}) {
    try {
      resolveRoot(path);
      ADD_FAILURE() << path;
    } catch (const DirectoryError& error) {
      EXPECT_EQ(std::string(error.what()), "cannot read directory " + standardizedPath(path) + ": no such directory");
    }
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
