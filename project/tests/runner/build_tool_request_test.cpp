#include <gtest/gtest.h>

#include "project/runner/build_tool_request.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

std::string refusalOf(const std::vector<std::string>& arguments) {
  try {
    parseBuildToolArguments(arguments);
  } catch (const BuildToolArgumentError& error) {
    return error.what();
  }
  return "";
}

TEST(BuildToolRequest, ReadsTheBuildCommandLine) {
  BuildToolRequest request = parseBuildToolArguments({"build", "--package-path", "/p/q", "--product=App",
                                                      "--configuration=release", "--build-system", "native",
                                                      "--jobs", "2", "--show-bin-path"});
  EXPECT_EQ(request.packagePath, "/p/q");
  EXPECT_EQ(request.product, "App");
  EXPECT_EQ(request.configuration, "release");
  EXPECT_EQ(request.jobs, "2");
  EXPECT_TRUE(request.showBinPath);
  EXPECT_EQ(request.binPath(), "/p/q/.build/release");
  EXPECT_EQ(request.lockPath(), "/p/q/.build/.lock");

  BuildToolSetting setting{"/usr/lib/cmake/QuorbelUI", "", "/usr/bin/clang++-14"};
  EXPECT_EQ(configureArguments(request, setting),
            (std::vector<std::string>{"-S", "/p/q", "-B", "/p/q/.build/release", "-G", "Ninja",
                                      "-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_RUNTIME_OUTPUT_DIRECTORY=/p/q/.build/release",
                                      "-DQuorbelUI_DIR=/usr/lib/cmake/QuorbelUI",
                                      "-DCMAKE_CXX_COMPILER=/usr/bin/clang++-14"}));
  EXPECT_EQ(buildArguments(request),
            (std::vector<std::string>{"--build", "/p/q/.build/release", "--target", "App", "-j", "2"}));
}

TEST(BuildToolRequest, RefusesWhatItDoesNotKnow) {
  const std::vector<std::string> complete = {"build", "--package-path", "/p", "--product=App", "--configuration=debug"};
  auto with = [&](std::string extra) {
    std::vector<std::string> arguments = complete;
    arguments.push_back(std::move(extra));
    return arguments;
  };
  EXPECT_EQ(refusalOf(complete), "");
  EXPECT_EQ(refusalOf(with("--verbose")), "quorbelui-build: unknown argument '--verbose'");
  EXPECT_EQ(refusalOf(with("--jobs")), "quorbelui-build: unknown argument '--jobs'");
  EXPECT_EQ(refusalOf({"run"}), "quorbelui-build: unknown argument 'run'");
  EXPECT_EQ(refusalOf({"build", "--package-path", "/p", "--product=App", "--configuration=profile"}),
            "quorbelui-build: unknown argument '--configuration=profile'");
  EXPECT_EQ(refusalOf({"build", "--product=App", "--configuration=debug"}).substr(0, 40),
            "quorbelui-build: missing --package-path;");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
