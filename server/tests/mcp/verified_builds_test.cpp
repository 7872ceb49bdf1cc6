// The verified-builds ledger as the swap reads it, and file hashes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "server/mcp/verified_builds.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

const std::string kHash = foundation::sha256Hex("build");

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

TEST(VerifiedBuildsTest, LedgerTable) {
  quorbelui::testing::TemporaryFolder tmp{"quorbelui-ledger"};
  struct Case {
    std::string contents;
    mode_t fileMode;
    mode_t folderMode;
    bool symlink;
    std::string refusal;  // empty: accepted
  };
  const std::string recorded = "{\"sha256\":\"" + upper(kHash) + "\",\"version\":\"1\"}\n";
  const Case cases[] = {
      {recorded, 0644, 0755, false, ""},
      {"\n" + recorded + "\n", 0600, 0700, false, ""},
      {recorded + "not json\n", 0644, 0755, false, " is malformed"},
      {"{\"version\":\"1\"}\n" + recorded, 0644, 0755, false, " is malformed"},
      {recorded, 0664, 0755, false, " is writable by group or others"},
      {recorded, 0644, 0775, false, "the ledger directory "},
      {recorded, 0644, 0755, true, " is not a regular file"},
      {"", 0644, 0755, false, "this build (sha256 " + kHash + ") is not recorded as verified in "},
  };
  int index = 0;
  for (const Case& c : cases) {
    fs::path folder = tmp.path() / std::to_string(index++);
    fs::create_directory(folder);
    fs::path ledger = folder / "verified-builds.jsonl";
    fs::path target = c.symlink ? folder / "real.jsonl" : ledger;
    foundation::writeFileAtomically(target, c.contents, c.fileMode);
    ::chmod(target.c_str(), c.fileMode);
    if (c.symlink) fs::create_symlink(target, ledger);
    ::chmod(folder.c_str(), c.folderMode);
    std::optional<std::string> refusal = VerifiedBuilds{ledger.string(), ::getuid()}.refusal(kHash);
    if (c.refusal.empty())
      EXPECT_EQ(refusal, std::nullopt) << c.contents;
    else
      EXPECT_THAT(refusal.value_or(""), ::testing::HasSubstr(c.refusal)) << c.contents;
    ::chmod(folder.c_str(), 0700);
  }
  const std::string missing = (tmp.path() / "none").string();
  EXPECT_EQ(VerifiedBuilds({missing, ::getuid()}).refusal(kHash),
            "the verified-builds ledger is missing (" + missing + "); only the install step creates it");
  const std::string foreign = (tmp.path() / "0" / "verified-builds.jsonl").string();
  EXPECT_EQ(VerifiedBuilds({foreign, ::getuid() + 1}).refusal(kHash),
            "the ledger " + foreign + " is not owned by this user");
}

// The ledger keeps to the home the rest of the installation uses: a run
// given its own HOME (a test, a CI job) never reads the user's ledger.
TEST(VerifiedBuildsTest, TheStandardPathFollowsTheVariableThenTheDataHomeThenHome) {
  const std::string users = (fs::path(::getpwuid(::getuid())->pw_dir) / ".local/share").string();
  struct Case {
    std::map<std::string, std::string> environment;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{{"QUORBELUI_VERIFIED_LEDGER", "/l"}, {"HOME", "/h"}}, "/l"},
      {{{"QUORBELUI_VERIFIED_LEDGER", ""}, {"XDG_DATA_HOME", "/d"}}, "/d/QuorbelUI/verified-builds.jsonl"},
      {{{"HOME", "/tmp/h"}}, "/tmp/h/.local/share/QuorbelUI/verified-builds.jsonl"},
      {{{"XDG_DATA_HOME", "d"}, {"HOME", "/tmp/h"}}, "/tmp/h/.local/share/QuorbelUI/verified-builds.jsonl"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "relative"}}, users + "/QuorbelUI/verified-builds.jsonl"},
      {{}, users + "/QuorbelUI/verified-builds.jsonl"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VerifiedBuilds::standardPath(c.environment), c.expected) << ::testing::PrintToString(c.environment);
}

TEST(VerifiedBuildsTest, Hashes) {
  quorbelui::testing::TemporaryFolder tmp{"quorbelui-hash"};
  foundation::writeFileAtomically(tmp.path() / "empty", "");
  EXPECT_EQ(VerifiedBuilds::sha256((tmp.path() / "empty").string()),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  std::string big(3 << 20, 'x');
  big += "tail";
  foundation::writeFileAtomically(tmp.path() / "big", big);
  EXPECT_EQ(VerifiedBuilds::sha256((tmp.path() / "big").string()), foundation::sha256Hex(big));
  EXPECT_EQ(VerifiedBuilds::sha256((tmp.path() / "none").string()), std::nullopt);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
