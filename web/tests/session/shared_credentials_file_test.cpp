// The shared credentials file: which line defines a variable, and which
// files count at all.

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "testing/temporary_folder.hpp"
#include "web/session/shared_credentials_file.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

constexpr const char* kKey = "QUORBELUI_WEB_CRED_LOGIN";

TEST(SharedCredentialsFile, TheLastDefiningLineDecides) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> value;
  };
  const std::vector<Case> cases = {
      {"later line wins", "QUORBELUI_WEB_CRED_LOGIN=one\nQUORBELUI_WEB_CRED_LOGIN=two\n", "two"},
      {"export prefix", "export QUORBELUI_WEB_CRED_LOGIN=x", "x"},
      {"empty last value hides earlier ones", "QUORBELUI_WEB_CRED_LOGIN=old\nQUORBELUI_WEB_CRED_LOGIN=\n", ""},
      {"blanks around key and value", "\t QUORBELUI_WEB_CRED_LOGIN \t=\u3000 pw \t", "pw"},
      {"equal quotes removed", "QUORBELUI_WEB_CRED_LOGIN=\"a b\"", "a b"},
      {"two quotes are empty", "QUORBELUI_WEB_CRED_LOGIN=''", ""},
      {"mixed quotes kept", "QUORBELUI_WEB_CRED_LOGIN='pw\"", "'pw\""},
      {"one quote kept", "QUORBELUI_WEB_CRED_LOGIN=\"", "\""},
      {"later equals signs belong to the value", "QUORBELUI_WEB_CRED_LOGIN=a=b=c", "a=b=c"},
      {"comment never matches", "#QUORBELUI_WEB_CRED_LOGIN=x", std::nullopt},
      {"other key and line without equals", "QUORBELUI_WEB_CRED_OTHER=x\nQUORBELUI_WEB_CRED_LOGIN\n", std::nullopt},
      {"key is not a prefix match", "QUORBELUI_WEB_CRED_LOGIN2=x", std::nullopt},
      {"no escape or expansion", "QUORBELUI_WEB_CRED_LOGIN=$HOME\\n", "$HOME\\n"},
      {"CR LF is one break", "QUORBELUI_WEB_CRED_LOGIN=a\r\nQUORBELUI_WEB_CRED_LOGIN=b\r\n", "b"},
      {"lone CR, VT and FF break lines", "QUORBELUI_WEB_CRED_LOGIN=a\rX=1\vY=2\fQUORBELUI_WEB_CRED_LOGIN=d", "d"},
      {"NEL, LS and PS break lines", "QUORBELUI_WEB_CRED_LOGIN=a\u0085QUORBELUI_WEB_CRED_LOGIN=b\u2028X=c\u2029", "b"},
  };
  for (const Case& c : cases) EXPECT_EQ(lastDefinition(c.text, kKey), c.value) << c.name;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes, mode_t mode) {
  std::ofstream(path, std::ios::binary) << bytes;
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

TEST(SharedCredentialsFile, CountsOnlyAPrivateRegularFileWithinItsSize) {
  quorbelui::testing::TemporaryFolder home;
  const std::filesystem::path file = home / ".env.shared";
  const std::string line = "QUORBELUI_WEB_CRED_LOGIN=pw\n";

  writeFile(file, line, 0600);
  EXPECT_EQ(sharedFileValue(file, kKey), "pw");
  ASSERT_EQ(::chmod(file.c_str(), 0620), 0);
  EXPECT_EQ(sharedFileValue(file, kKey), std::nullopt) << "writable by group";
  ASSERT_EQ(::chmod(file.c_str(), 0602), 0);
  EXPECT_EQ(sharedFileValue(file, kKey), std::nullopt) << "writable by others";
  if (::geteuid() == 0) {
    writeFile(file, line, 0600);
    ASSERT_EQ(::chown(file.c_str(), 65534, static_cast<gid_t>(-1)), 0);
    EXPECT_EQ(sharedFileValue(file, kKey), std::nullopt) << "owned by another user";
    ASSERT_EQ(::chown(file.c_str(), 0, static_cast<gid_t>(-1)), 0);
  }

  // 4,000,000 bytes exactly are read; one more and nothing is defined.
  const std::string padding(4'000'000 - line.size(), '\n');
  writeFile(file, padding + line, 0600);
  EXPECT_EQ(sharedFileValue(file, kKey), "pw");
  writeFile(file, padding + "\n" + line, 0600);
  EXPECT_EQ(sharedFileValue(file, kKey), std::nullopt);

  writeFile(file, line + "\xff\n", 0600);
  EXPECT_EQ(sharedFileValue(file, kKey), std::nullopt) << "not UTF-8";
  EXPECT_EQ(sharedFileValue(home / "missing", kKey), std::nullopt);
  ASSERT_EQ(::mkfifo((home / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(sharedFileValue(home / "fifo", kKey), std::nullopt) << "a FIFO is never opened";
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
