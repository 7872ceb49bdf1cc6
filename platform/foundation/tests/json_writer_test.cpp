#include "platform/foundation/json_writer.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

struct Sample {
  std::vector<std::string> names;
  std::vector<double> sizes;
  bool empty = false;
};

// Nested objects and arrays, empty ones included, keys in byte order.
void writeJson(JsonWriter& out, const Sample& sample) {
  out.beginObject();
  out.key("Beta");
  out.boolean(true);
  out.key("empty");
  out.beginObject();
  out.endObject();
  out.key("list");
  out.beginArray();
  out.endArray();
  out.key("names");
  out.strings(sample.names);
  out.key("nested");
  out.beginObject();
  out.key("n");
  out.null();
  out.key("sizes");
  out.numbers(sample.sizes);
  out.endObject();
  out.key("path");
  out.string("a/b");
  out.key("zeta");
  out.integer(-7);
  out.endObject();
}

const Sample kSample{{"x", "y"}, {2500.0, 0.5}};

TEST(JsonWriter, CompactAndPrettyComeFromTheSameCalls) {
  EXPECT_EQ(jsonDocument(kSample),
            R"({"Beta":true,"empty":{},"list":[],"names":["x","y"],"nested":{"n":null,"sizes":[2500,0.5]},)"
            R"("path":"a/b","zeta":-7})"
            "\n");
  EXPECT_EQ(jsonDocument(kSample, JsonStyle::pretty),
            "{\n"
            "  \"Beta\": true,\n"
            "  \"empty\": {},\n"
            "  \"list\": [],\n"
            "  \"names\": [\n"
            "    \"x\",\n"
            "    \"y\"\n"
            "  ],\n"
            "  \"nested\": {\n"
            "    \"n\": null,\n"
            "    \"sizes\": [\n"
            "      2500,\n"
            "      0.5\n"
            "    ]\n"
            "  },\n"
            "  \"path\": \"a/b\",\n"
            "  \"zeta\": -7\n"
            "}\n");
}

// Strings are scanned in blocks of sixteen (copied as they are scanned, the
// last block overlapping the one before), eight and four bytes: a byte that
// needs an escape, or starts a multi-byte sequence, is found at every place of
// texts of every length up to three blocks, and the bytes around it are copied.
TEST(JsonWriter, EscapesAByteWhereverItFallsInAString) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\"", "\\\""},
      {"\\", "\\\\"},
      {"\n", "\\n"},
      {"\t", "\\t"},
      {std::string(1, '\0'), "\\u0000"},
      {"\x1f", "\\u001f"},
      {"\x7f", "\x7f"},
      {" ", " "},
      {"\xC3\xA9", "\xC3\xA9"},
      {"\xE2\x80\x94", "\xE2\x80\x94"},
      {"\xFF", "\xEF\xBF\xBD"},
  };
  for (const auto& [special, escaped] : cases) {
    for (std::size_t length = 0; length <= 48; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {
        std::string before(at, 'a');
        std::string after(length - at, 'z');
        JsonWriter out;
        out.string(before + special + after);
        ASSERT_EQ(out.take(), "\"" + before + escaped + after + "\"")
            << "byte " << static_cast<int>(static_cast<unsigned char>(special[0])) << " at " << at << " of "
            << length + special.size();
      }
    }
  }
}

// Keys fixed at compile time are copied without a scan, in pieces of four,
// eight and sixteen bytes: of every such length, as the first member, after
// another, and before a nested value, they come out as the same keys given
// as texts, in both styles.
TEST(JsonWriter, FixedKeysWriteAsTheSameKeysGivenAsTexts) {
  constexpr JsonKey kKeys[] = {JsonKey("a"),         JsonKey("abc"),           JsonKey("abcd"),
                               JsonKey("abcdefg"),   JsonKey("abcdefgh"),      JsonKey("abcdefghijklmnop"),
                               JsonKey("abcdefghijklmnopq"), JsonKey("abcdefghijklmnopqrstuvwxyz0123456789")};
  for (JsonStyle style : {JsonStyle::compact, JsonStyle::pretty}) {
    for (const JsonKey& key : kKeys) {
      auto document = [&](auto write) {
        JsonWriter out(style);
        out.beginObject();
        write(out, key.name());
        out.integer(1);
        write(out, std::string(key.name()) + "~");
        out.beginArray();
        out.string("x");
        out.endArray();
        out.endObject();
        out.endDocument();
        return out.take();
      };
      std::string asText = document([](JsonWriter& out, std::string_view name) { out.key(name); });
      // The second key is given as a text in both: only the first is fixed.
      std::string fixed = document([&](JsonWriter& out, std::string_view name) {
        if (name == key.name())
          out.key(key);
        else
          out.key(name);
      });
      EXPECT_EQ(fixed, asText) << key.name();
    }
    // A fixed key after a member and before an object.
    JsonWriter out(style);
    out.beginObject();
    out.key("a");
    out.null();
    out.key(JsonKey("b"));
    out.beginObject();
    out.key(JsonKey("c"));
    out.boolean(false);
    out.endObject();
    out.endObject();
    out.endDocument();
    EXPECT_EQ(out.take(), style == JsonStyle::compact ? "{\"a\":null,\"b\":{\"c\":false}}\n"
                                                      : "{\n  \"a\": null,\n  \"b\": {\n    \"c\": false\n  }\n}\n");
  }
}

// A string member is its key and then its string: as the first member and
// after others, escaped where it needs it, in both styles.
TEST(JsonWriter, AStringMemberWritesAsItsKeyAndString) {
  const std::vector<std::string> texts = {"", "plain", "a \"quoted\" text of more than sixteen bytes", "\xC3\xA9\n"};
  for (JsonStyle style : {JsonStyle::compact, JsonStyle::pretty}) {
    for (const std::string& text : texts) {
      auto document = [&](auto write) {
        JsonWriter out(style);
        out.beginObject();
        write(out, JsonKey("a"), text);
        out.key("b");
        out.integer(1);
        write(out, JsonKey("c"), text);
        out.endObject();
        out.endDocument();
        return out.take();
      };
      std::string fused = document(
          [](JsonWriter& out, const JsonKey& key, std::string_view value) { out.stringMember(key, value); });
      std::string apart = document([](JsonWriter& out, const JsonKey& key, std::string_view value) {
        out.key(key);
        out.string(value);
      });
      EXPECT_EQ(fused, apart) << text;
    }
  }
}

TEST(JsonWriter, StreamsTheSameBytesInChunks) {
  Sample big;
  for (int i = 0; i < 5000; ++i) big.names.push_back("name " + std::to_string(i) + " \xC3\xA9\n");
  for (JsonStyle style : {JsonStyle::compact, JsonStyle::pretty}) {
    std::vector<std::string> chunks;
    JsonWriter out(
        style, [&](std::string_view chunk) { chunks.emplace_back(chunk); }, 1000);
    writeJson(out, big);
    out.endDocument();
    EXPECT_EQ(out.take(), "");
    ASSERT_GT(chunks.size(), 50u);
    std::string joined;
    for (const std::string& chunk : chunks) {
      EXPECT_LT(chunk.size(), 1100u);
      joined += chunk;
    }
    EXPECT_EQ(joined, jsonDocument(big, style));
  }
}

TEST(JsonWriter, RefusesNonFiniteNumbersBeforeAStreamSendsAnything) {
  const double inf = std::numeric_limits<double>::infinity();
  for (auto [bad, text] : {std::pair{std::nan(""), "nan"}, {inf, "inf"}, {-inf, "-inf"}}) {
    Sample sample = kSample;
    sample.names.resize(20000, "long enough to fill several chunks");
    sample.sizes.push_back(bad);
    std::string sent;
    try {
      streamJsonDocument(sample, JsonStyle::compact, [&](std::string_view chunk) { sent += chunk; });
      FAIL() << "wrote a non-finite number";
    } catch (const JsonError& e) {
      EXPECT_EQ(e.errorCase(), JsonError::Case::invalidValue);
      EXPECT_EQ(e.description(), "cannot write the non-finite number " + std::string(text) + " as JSON");
    }
    EXPECT_EQ(sent, "");
  }
}

TEST(JsonWriter, ASinkThatFailsStopsTheWriting) {
  Sample sample = kSample;
  sample.names.resize(20000, "long enough to fill several chunks");
  int chunks = 0;
  auto failing = [&](std::string_view) {
    if (++chunks == 2) throw std::runtime_error("no room left");
  };
  EXPECT_THROW(streamJsonDocument(sample, JsonStyle::compact, failing), std::runtime_error);
  EXPECT_EQ(chunks, 2);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
