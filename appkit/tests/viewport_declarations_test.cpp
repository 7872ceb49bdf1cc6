#include <gtest/gtest.h>

#include <sys/stat.h>

#include "appkit/runner/viewport_declarations.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::appkit {
namespace {
namespace QUORBELUI_TEST_UNIT {

class Project {
 public:
  void write(const std::string& json) {
    foundation::createDirectories(folder_ / ".quorbelui");
    foundation::writeFileAtomically(folder_ / ".quorbelui/viewports.json", json);
  }
  std::map<std::string, ViewportSize> load() const { return ViewportDeclarations::load(folder_); }
  std::string error() const {
    try {
      load();
      return "";
    } catch (const ViewportDeclarations::Invalid& invalid) {
      return invalid.description();
    }
  }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  quorbelui::testing::TemporaryFolder scratch_{"viewports"};
  std::filesystem::path folder_ = scratch_.path();
};

TEST(ViewportDeclarations, Sizes) {
  Project project;
  EXPECT_TRUE(project.load().empty());
  project.write(R"({"Card":"390x844","Wide":"1e3x2.5e2","Plus":"+10x20"})");
  auto sizes = project.load();
  EXPECT_EQ(sizes.at("Card"), (ViewportSize{390, 844}));
  EXPECT_EQ(sizes.at("Wide"), (ViewportSize{1000, 250}));
  EXPECT_EQ(sizes.at("Plus"), (ViewportSize{10, 20}));
  project.write("{}");
  EXPECT_TRUE(project.load().empty());
}

TEST(ViewportDeclarations, InvalidMembers) {
  const std::string expected = ".quorbelui/viewports.json: \"Card\" must be \"WIDTHxHEIGHT\" in positive points";
  for (const std::string value : {"\"390X844\"", "\"390 x 844\"", "\"x844\"", "\"390x\"", "\"390x844x1\"", "\"0x844\"",
                                  "\"-390x844\"", "\"infx844\"", "\"nanx1\"", "\" 390x844\"", "390"}) {
    Project project;
    project.write("{\"Card\":" + value + "}");
    EXPECT_EQ(project.error(), expected) << value;
  }
  // Members are checked in the file's order: the first bad one is named.
  Project project;
  project.write(R"({"Good":"1x1","First":"bad","Second":"bad"})");
  EXPECT_EQ(project.error(), ".quorbelui/viewports.json: \"First\" must be \"WIDTHxHEIGHT\" in positive points");
}

TEST(ViewportDeclarations, UnreadableFiles) {
  Project project;
  project.write("[]");
  EXPECT_EQ(project.error(),
            ".quorbelui/viewports.json must be an object of \"Subject\": \"WIDTHxHEIGHT\" pairs");
  project.write("{");
  EXPECT_TRUE(project.error().starts_with(".quorbelui/viewports.json is not readable JSON: ")) << project.error();
  project.write(std::string(ViewportDeclarations::maximumFileBytes + 1, ' '));
  EXPECT_EQ(project.error(), ".quorbelui/viewports.json is not readable JSON: it is larger than 1 MiB");

  Project folder;
  foundation::createDirectories(folder.folder() / ".quorbelui/viewports.json");
  EXPECT_EQ(folder.error(), ".quorbelui/viewports.json is not readable JSON: it is not a regular file");
  Project fifo;
  foundation::createDirectories(fifo.folder() / ".quorbelui");
  ASSERT_EQ(::mkfifo((fifo.folder() / ".quorbelui/viewports.json").c_str(), 0600), 0);
  EXPECT_EQ(fifo.error(), ".quorbelui/viewports.json is not readable JSON: it is not a regular file");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::appkit
