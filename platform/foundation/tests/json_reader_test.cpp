#include "platform/foundation/json_reader.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/json_members.hpp"

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

constexpr JsonKeys kKeys{"name", "size", "tags"};
constexpr JsonKeys kListKeys{"items"};

struct Item {
  std::string name;
  std::optional<double> size;
  std::vector<std::string> tags;
};

Item readItem(JsonValue value, const JsonPath& path) {
  JsonMembers<kKeys> members(value, path);
  return Item{
      members.read("name", readString), members.readOptional("size", readDouble),
      members
          .readOptional("tags", [](JsonValue list,
                                   const JsonPath& at) { return readJsonList<std::string>(list, at, readString); })
          .value_or(std::vector<std::string>{})};
}

template <class Read>
JsonError errorOf(Read read) {
  try {
    read();
  } catch (const JsonError& e) {
    return e;
  }
  ADD_FAILURE() << "read without error";
  return JsonError::invalidValue("");
}

TEST(JsonReader, ReadsKnownMembersOnceWithTheLastOfDuplicates) {
  Item item = readItem(parseJson(R"({"tags":["a","b"],"other":[1],"name":"x","size":null,"name":"y"})").root(), {});
  EXPECT_EQ(item.name, "y");
  EXPECT_EQ(item.size, std::nullopt);
  EXPECT_EQ(item.tags, (std::vector<std::string>{"a", "b"}));

  JsonDocument nested = parseJson(R"({"items":[{"name":"a"},{"name":"b","tags":["t",3]}]})");
  JsonError error = errorOf([&] {
    JsonMembers<kListKeys>(nested.root(), {}).read("items", [](JsonValue list, const JsonPath& at) {
      return readJsonList<Item>(list, at, readItem);
    });
  });
  EXPECT_EQ(error.errorCase(), JsonError::Case::typeMismatch);
  EXPECT_EQ(error.description(), "expected a string, found number at 'items[1].tags[1]'");
  EXPECT_EQ(error.codingPath(), "items[1].tags[1]");

  JsonPath root;
  JsonPath items = root.key("items");
  error = errorOf([&] { readItem(parseJson(R"({"size":1})").root(), items.index(3)); });
  EXPECT_EQ(error.errorCase(), JsonError::Case::keyNotFound);
  EXPECT_EQ(error.description(), "missing required key 'name' at 'items[3]'");
  EXPECT_EQ(error.codingPath(), "items[3].name");
}

TEST(JsonReader, VisitsMembersInKeyOrder) {
  for (std::string text : {R"({"a":1,"b":2,"c":3})", R"({"c":3,"a":0,"b":2,"a":1})", R"({"b":2,"a":9,"c":3,"a":1})"}) {
    std::string seen;
    forEachMemberInKeyOrder(parseJson(text).root(), {}, [&](std::string_view key, JsonValue value) {
      seen += std::string(key) + "=" + std::to_string(readInt64(value, {})) + ";";
    });
    EXPECT_EQ(seen, "a=1;b=2;c=3;") << text;
  }
}

// Keys are compared a word at a time from both ends: one byte that differs is
// told apart at every place of keys of every length up to five words.
TEST(JsonReader, TellsKeysApartByAnyOneByte) {
  using Keys = decltype(kKeys);
  for (std::size_t length = 1; length <= 40; ++length) {
    std::string key(length, 'k');
    EXPECT_TRUE(Keys::same(key, std::string(key))) << length;
    EXPECT_FALSE(Keys::same(key, key + "k")) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string other = key;
      other[at] = 'j';
      EXPECT_FALSE(Keys::same(key, other)) << "byte " << at << " of " << length;
    }
  }
}

TEST(JsonReader, ReadsIntegersStrictly) {
  JsonDocument document = parseJson(R"([3,3.0,-4,1e2,2.5,18446744073709551615,"3",-9223372036854775808])");
  std::vector<JsonValue> values;
  for (JsonValue value : readArray(document.root(), {})) values.push_back(value);
  EXPECT_EQ(readInt64(values[0], {}), 3);
  EXPECT_EQ(readInt64(values[1], {}), 3);
  EXPECT_EQ(readInt64(values[2], {}), -4);
  EXPECT_EQ(readInt64(values[3], {}), 100);
  EXPECT_EQ(errorOf([&] { readInt64(values[4], {}); }).description(), "expected an integer, found 2.5");
  EXPECT_EQ(errorOf([&] { readInt64(values[5], {}); }).description(),
            "expected an integer within the signed 64-bit range");
  EXPECT_EQ(errorOf([&] { readInt64(values[6], {}); }).description(), "expected an integer, found string");
  EXPECT_EQ(readInt64(values[7], {}), INT64_MIN);
}

TEST(JsonReader, RepairsInvalidUtf8AndNormalisesStrings) {
  JsonDocument document = parseJson("[\"a\xC3\x28z\",\"e\xCC\x81\",\"\\u00e9\"]");
  std::vector<std::string> strings = readJsonList<std::string>(document.root(), {}, readString);
  EXPECT_EQ(strings, (std::vector<std::string>{"a\xEF\xBF\xBD(z", "\xC3\xA9", "\xC3\xA9"}));
}

std::string tokenLog(std::string_view text) {
  std::string log;
  readJsonTokens(text, [&](JsonToken token, std::string_view json) {
    log += token == JsonToken::key ? "k" : token == JsonToken::scalar ? "s" : "";
    log += std::string(json) + " ";
  });
  return log;
}

// Tokens come with their text as written, by the reader's rules for outside
// text, and numbers of any magnitude are taken; what parseJson refuses they
// refuse with the same message.
TEST(JsonReader, HandsOverTokensWithTheTextTheyWereWrittenIn) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"( {"a" : 1.0, "b\u0041":[1e400 ,-0,123456789012345678901234567890,"x\/\u00e9"],"c":{},"d":[]} )",
       R"({ k"a" s1.0 k"b\u0041" [ s1e400 s-0 s123456789012345678901234567890 s"x\/\u00e9" ] k"c" { } k"d" [ ] } )"},
      {std::string("\xEF\xBB\xBF[true,null,false]\0junk", 25), "[ strue snull sfalse ] "},
      {"\"a\xFF z\"", "s\"a\xEF\xBF\xBD z\" "},
      {"-12.5e-3", "s-12.5e-3 "},
  };
  for (const auto& [text, log] : cases) EXPECT_EQ(tokenLog(text), log) << text;

  std::string tooDeep = std::string(kMaxJsonNesting + 1, '[') + std::string(kMaxJsonNesting + 1, ']');
  for (const std::string& text : {std::string("[1,]"), std::string("[01]"), std::string("{\"a\"}"), tooDeep}) {
    JsonError refusal = errorOf([&] { tokenLog(text); });
    EXPECT_EQ(refusal.description(), errorOf([&] { parseJson(text); }).description()) << text;
  }
}

TEST(JsonReader, ParsesTextWithRoomInPlaceAndOtherTextAsACopy) {
  std::string roomy = R"({"name":"in place","size":2})";
  roomy.reserve(roomy.size() + kJsonPadding);
  ASSERT_TRUE(JsonText(roomy).readableInPlace());
  std::string tight = roomy;
  tight.shrink_to_fit();
  EXPECT_FALSE(JsonText(tight).readableInPlace());
  for (JsonText text : {JsonText(roomy), JsonText(tight), JsonText(std::string_view(roomy)), JsonText(roomy.c_str())}) {
    Item item = readItem(parseJson(text).root(), {});
    EXPECT_EQ(item.name, "in place");
    EXPECT_EQ(item.size, 2.0);
  }
}

TEST(JsonReader, DocumentsParsedOneAfterAnotherStayApart) {
  // Parsers are kept for later documents; one that is still alive keeps its own.
  JsonDocument first = parseJson(R"({"name":"first"})");
  {
    JsonDocument second = parseJson(R"({"name":"second","size":2})");
    EXPECT_EQ(readItem(second.root(), {}).name, "second");
  }
  EXPECT_THROW(parseJson("[1,"), JsonError);
  JsonDocument third = parseJson(R"({"name":"third"})");
  EXPECT_EQ(readItem(first.root(), {}).name, "first");
  EXPECT_EQ(readItem(third.root(), {}).name, "third");

  // A parser that took the deepest objects still refuses arrays nested one level deeper.
  std::string objects;
  for (int i = 0; i < kMaxJsonNesting; ++i) objects += R"({"a":)";
  objects += "1" + std::string(kMaxJsonNesting, '}');
  EXPECT_NO_THROW(parseJson(objects));
  std::string arrays = std::string(kMaxJsonNesting + 1, '[') + std::string(kMaxJsonNesting + 1, ']');
  EXPECT_EQ(errorOf([&] { parseJson(arrays); }).description(), "JSON text is nested deeper than 2100 levels");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
