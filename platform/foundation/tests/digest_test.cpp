#include "platform/foundation/digest.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(Digest, MatchesPublishedVectors) {
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(fnv1a64Hex(""), "cbf29ce484222325");
  EXPECT_EQ(fnv1a64Hex("a"), "af63dc4c8601ec8c");
  EXPECT_EQ(fnv1a64Hex("foobar"), "85944171f73967e8");
}

TEST(Digest, HashesAFileInChunksAsItsWholeBytes) {
  quorbelui::testing::TemporaryFolder folder;
  std::string bytes(200000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  writeFileAtomically(folder.path() / "f", bytes);
  const FileDigest digest = sha256OfFile(folder.path() / "f");
  EXPECT_EQ(digest.bytes, 200000);
  EXPECT_EQ(digest.sha256, sha256Hex(bytes));
  EXPECT_THROW(sha256OfFile(folder.path() / "missing"), FileError);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
