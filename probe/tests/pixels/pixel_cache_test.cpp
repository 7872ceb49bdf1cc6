#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <sys/stat.h>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_writer.hpp"
#include "platform/foundation/png_codec.hpp"
#include "probe/pixels/pixel_cache.hpp"
#include "probe/pixels/pixel_cache_error.hpp"
#include "probe/pixels/program_stamps.hpp"
#include "probe/tests/host/host_fixture.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

const std::regex kUuid("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");

PixelCacheKey exampleKey() {
  return PixelCacheKey{"demo",
                       "abc",
                       Size{390, 844},
                       "en_US/light/m/ltr",
                       PixelBackend::cacheDisplay,
                       "NSAppearanceNameAqua|unresolvable|false|false|false|false",
                       "none",
                       "1700000000"};
}

mode_t modeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

TEST(PixelCacheKeyTest, TheDigestCoversEveryFieldJoinedByTheUnitSeparator) {
  EXPECT_EQ(exampleKey().digest(), "366b0df4ad56cba8b40eb39166e61cfd2b6aa04f010325735f106c4cfa007246");
  PixelCacheKey otherBackend = exampleKey();
  otherBackend.backend = PixelBackend::imageRenderer;
  HostAppearance appearance{"NSAppearanceNameAqua", "unresolvable", false, false, false, false};
  EXPECT_EQ(appearance.fingerprint(), exampleKey().appearance);
  appearance.invertColors = true;
  PixelCacheKey otherFlag = exampleKey();
  otherFlag.appearance = appearance.fingerprint();
  EXPECT_EQ(otherFlag.appearance, "NSAppearanceNameAqua|unresolvable|false|false|false|true");
  PixelCacheKey otherViewport = exampleKey();
  otherViewport.viewport = Size{390.5, 844};
  const std::set<std::string> digests = {exampleKey().digest(), otherBackend.digest(), otherFlag.digest(),
                                         otherViewport.digest()};
  EXPECT_EQ(digests.size(), 4u);
}

TEST(PixelCacheKeyTest, EqualTreesHashEquallyAndOtherTreesDoNot) {
  SemanticNode a;
  a.id = "root";
  SemanticNode b = a;
  EXPECT_EQ(PixelCacheKey::hash(a), PixelCacheKey::hash(b));
  EXPECT_EQ(PixelCacheKey::hash(a).size(), 64u);
  b.id = "other";
  EXPECT_NE(PixelCacheKey::hash(a), PixelCacheKey::hash(b));
}

class PixelCacheTest : public testing::HostFixture {
 protected:
  quorbelui::testing::TemporaryFolder home;
  PixelCache cache = PixelCache::standard(home.path());
};

TEST_F(PixelCacheTest, ASecondCaptureOfTheSameTreeIsReadFromPrivateFiles) {
  auto host = this->host("toggle-layout");
  const SemanticNode tree = host->currentTree();
  const auto first = host->capturePixelsCached(tree, cache, PixelBackend::cacheDisplay);
  const auto second = host->capturePixelsCached(tree, cache, PixelBackend::cacheDisplay);
  EXPECT_FALSE(first.wasHit);
  EXPECT_TRUE(second.wasHit);
  EXPECT_EQ(first.capture, second.capture);
  EXPECT_EQ(cache.directory(), home.path() / ".quorbelui" / "cache" / "pixels");

  const std::string digest = host->cacheKey(tree, PixelBackend::cacheDisplay).digest();
  EXPECT_EQ(modeOf(cache.directory()), 0700u);
  EXPECT_EQ(modeOf(cache.directory() / (digest + ".png")), 0600u);
  EXPECT_EQ(modeOf(cache.directory() / (digest + ".json")), 0600u);
  EXPECT_EQ(foundation::readFile(cache.directory() / (digest + ".json")),
            "{\"backend\":\"cacheDisplay\",\"contentHash\":\"" + first.capture.contentHash +
                "\",\"pixelsHigh\":844,\"pixelsWide\":390,\"scenarioName\":\"toggle-layout\"}");

  // Another backend is another entry.
  EXPECT_FALSE(host->capturePixelsCached(tree, cache, PixelBackend::imageRenderer).wasHit);
  EXPECT_EQ(std::distance(fs::directory_iterator(cache.directory()), fs::directory_iterator()), 4);
}

TEST_F(PixelCacheTest, TheHostKeysByItsOwnConditions) {
  auto host = this->host("toggle-layout");
  const SemanticNode tree = host->currentTree();
  const PixelCacheKey key = host->cacheKey(tree, PixelBackend::cacheDisplay);
  EXPECT_EQ(key.scenario, "toggle-layout");
  EXPECT_EQ(key.treeHash, PixelCacheKey::hash(tree));
  EXPECT_EQ(key.viewport, (Size{390, 844}));
  EXPECT_EQ(key.variant, Variant::baseline().name());
  EXPECT_EQ(key.resources, PixelCache::currentResourceStamp());
  EXPECT_EQ(key.buildID, PixelCache::currentBuildID());
  EXPECT_EQ(key.buildID, buildStampOf("/proc/self/exe"));
  const HostAppearance appearance = host->hostAppearance();
  EXPECT_EQ(key.appearance, appearance.fingerprint());
  EXPECT_NE(appearance.appearanceName.find("cairo-"), std::string::npos);
  EXPECT_TRUE(std::regex_match(appearance.accentColor, std::regex(R"(\d\.\d{4},\d\.\d{4},\d\.\d{4},\d\.\d{4})")))
      << appearance.accentColor;
  EXPECT_TRUE(appearance.fingerprint().ends_with("|false|false|false|false"));
}

TEST_F(PixelCacheTest, DamagedEntriesAreMisses) {
  auto host = this->host("toggle-layout");
  const SemanticNode tree = host->currentTree();
  const PixelCacheKey key = host->cacheKey(tree, PixelBackend::cacheDisplay);
  const PixelCapture capture = host->capturePixels(PixelBackend::cacheDisplay);
  const fs::path png = cache.directory() / (key.digest() + ".png");
  const fs::path json = cache.directory() / (key.digest() + ".json");
  const auto metadata = [&](const std::string& backend, std::int64_t high, std::int64_t wide, bool withName,
                            bool extraKey) {
    foundation::JsonWriter out;
    out.beginObject();
    out.key("backend");
    out.string(backend);
    out.key("contentHash");
    out.string(capture.contentHash);
    if (extraKey) {
      out.key("note");
      out.string("kept");
    }
    out.key("pixelsHigh");
    out.integer(high);
    out.key("pixelsWide");
    out.integer(wide);
    if (withName) {
      out.key("scenarioName");
      out.string(capture.scenarioName);
    }
    out.endObject();
    return out.take();
  };
  const std::string reordered =
      "{\"scenarioName\":\"toggle-layout\",\"pixelsWide\":390,\"pixelsHigh\":844,"
      "\"contentHash\":\"" +
      capture.contentHash + "\",\"backend\":\"cacheDisplay\"}";
  const std::string otherPng = foundation::encodePng(390, 844, std::vector<std::uint8_t>(390 * 844 * 4, 9));
  struct Case {
    const char* what;
    std::optional<std::string> png;
    std::optional<std::string> json;
    bool hit;
  };
  const std::vector<Case> cases = {
      {"whole", capture.png, metadata("cacheDisplay", 844, 390, true, false), true},
      {"an extra key", capture.png, metadata("cacheDisplay", 844, 390, true, true), true},
      {"keys in another order", capture.png, reordered, true},
      {"no .json", capture.png, std::nullopt, false},
      {"no .png", std::nullopt, metadata("cacheDisplay", 844, 390, true, false), false},
      {"another backend", capture.png, metadata("metal", 844, 390, true, false), false},
      {"a missing key", capture.png, metadata("cacheDisplay", 844, 390, false, false), false},
      {"a replaced PNG", otherPng, metadata("cacheDisplay", 844, 390, true, false), false},
      {"width 0", capture.png, metadata("cacheDisplay", 844, 0, true, false), false},
      {"height 100000", capture.png, metadata("cacheDisplay", 100000, 390, true, false), false},
      {"a size unlike the header", capture.png, metadata("cacheDisplay", 843, 390, true, false), false},
      {"not JSON", capture.png, std::string("{\"backend\":"), false},
      {"an oversized .json", capture.png, std::string(65 * 1024, ' '), false},
  };
  for (const Case& c : cases) {
    cache.clear();
    foundation::createDirectories(cache.directory());
    if (c.png) foundation::writeFileAtomically(png, *c.png);
    if (c.json) foundation::writeFileAtomically(json, *c.json);
    const std::optional<PixelCapture> fetched = cache.fetch(key);
    EXPECT_EQ(fetched.has_value(), c.hit) << c.what;
    if (fetched) {
      EXPECT_EQ(*fetched, capture) << c.what;
    }
    // A miss leaves the files as they were.
    EXPECT_EQ(fs::exists(json), c.json.has_value()) << c.what;
  }
  // A replaced PNG whose size matches its own metadata is a miss by hash alone,
  // and the next cached capture rewrites the entry.
  foundation::writeFileAtomically(png, otherPng);
  foundation::writeFileAtomically(json, metadata("cacheDisplay", 844, 390, true, false));
  EXPECT_FALSE(host->capturePixelsCached(tree, cache, PixelBackend::cacheDisplay).wasHit);
  EXPECT_EQ(cache.fetch(key), capture);
}

TEST_F(PixelCacheTest, AfterAnActionTheCacheIsNeitherReadNorWritten) {
  auto host = this->host("toggle-layout");
  const SemanticNode tree = host->currentTree();
  ASSERT_FALSE(host->capturePixelsCached(tree, cache, PixelBackend::cacheDisplay).wasHit);
  host->apply(ProbeAction::toggle("advanced-toggle"));
  host->apply(ProbeAction::toggle("advanced-toggle"));
  const SemanticNode back = host->currentTree();
  const auto again = host->capturePixelsCached(back, cache, PixelBackend::cacheDisplay);
  EXPECT_FALSE(again.wasHit);
  EXPECT_EQ(std::distance(fs::directory_iterator(cache.directory()), fs::directory_iterator()), 2);
  cache.clear();
  host->capturePixelsCached(back, cache, PixelBackend::cacheDisplay);
  EXPECT_FALSE(fs::exists(cache.directory()));
}

TEST_F(PixelCacheTest, AnUnwritableCacheCostsOnlyItsHits) {
  foundation::writeFileAtomically(home / "blocker", "a file, not a folder");
  const PixelCache blocked(home / "blocker" / "pixels");
  auto host = this->host("toggle-layout");
  const SemanticNode tree = host->currentTree();
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(host->capturePixelsCached(tree, blocked, PixelBackend::cacheDisplay).wasHit);
  try {
    blocked.store(host->capturePixels(PixelBackend::cacheDisplay), host->cacheKey(tree, PixelBackend::cacheDisplay));
    ADD_FAILURE() << "stored into a file";
  } catch (const PixelCacheError& error) {
    const std::string path = (home / "blocker" / "pixels").string();
    EXPECT_EQ(error, PixelCacheError::unwritable(path, "File exists"));
    EXPECT_EQ(error.description(), "pixel cache is unwritable at '" + path +
                                       "': File exists. Verification still works — every lookup will simply "
                                       "miss and re-render.");
  }
  EXPECT_NO_THROW(PixelCache(home / "never-made").clear());
  EXPECT_EQ(PixelCacheError::corruptEntry("abc").description(),
            "pixel cache entry 'abc' could not be read back as a capture. It has been discarded; the scenario will "
            "re-render.");
}

TEST(ProgramStampsTest, TheBuildStampFollowsTheFileAndAMissingFileIsNeverShared) {
  quorbelui::testing::TemporaryFolder folder;
  const fs::path program = folder / "program";
  foundation::writeFileAtomically(program, "one");
  const std::string first = buildStampOf(program);
  EXPECT_TRUE(std::regex_match(first, std::regex(R"(\d+:\d+:3:\d+)"))) << first;
  EXPECT_EQ(buildStampOf(program), first);
  foundation::writeFileAtomically(program, "two");  // a new inode, as a relink gives
  EXPECT_NE(buildStampOf(program), first);

  const std::string missing = buildStampOf(folder / "gone");
  ASSERT_TRUE(missing.starts_with("unstamped-"));
  EXPECT_TRUE(std::regex_match(missing.substr(10), kUuid)) << missing;
  EXPECT_NE(buildStampOf(folder / "gone"), missing);
}

TEST(ProgramStampsTest, TheResourceStampCountsEveryEntryAtAnyDepth) {
  quorbelui::testing::TemporaryFolder folder;
  EXPECT_EQ(resourceStampOf(std::nullopt), "none");
  EXPECT_EQ(resourceStampOf(folder / "absent"), "none");
  EXPECT_EQ(resourceStampOf(folder.path()), "0/0");
  foundation::createDirectories(folder / "icons" / "dark");
  foundation::writeFileAtomically(folder / "icons" / "dark" / "a.png", "x");
  foundation::writeFileAtomically(folder / ".hidden", "x");
  const std::string stamp = resourceStampOf(folder.path());
  EXPECT_TRUE(std::regex_match(stamp, std::regex(R"([1-9]\d*/4)"))) << stamp;

  // Where a program finds its resources: installed, or in the build tree.
  foundation::createDirectories(folder / "installed" / "bin");
  foundation::createDirectories(folder / "installed" / "share" / "quorbelui");
  foundation::writeFileAtomically(folder / "installed" / "bin" / "tool", "x");
  foundation::createDirectories(folder / "build" / "resources");
  foundation::writeFileAtomically(folder / "build" / "tool", "x");
  foundation::writeFileAtomically(folder / "bare", "x");
  EXPECT_EQ(resourceFolderOf(folder / "installed" / "bin" / "tool"),
            fs::canonical(folder / "installed" / "share" / "quorbelui"));
  EXPECT_EQ(resourceFolderOf(folder / "build" / "tool"), fs::canonical(folder / "build" / "resources"));
  EXPECT_EQ(resourceFolderOf(folder / "bare"), std::nullopt);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
