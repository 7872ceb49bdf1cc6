#include "platform/foundation/well_formed_json.hpp"

#include <gtest/gtest.h>

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(WellFormedJson, ReadsUtf8TextAndRefusesAnythingElseAsMalformed) {
  JsonDocument document = parseWellFormedJson("{\"id\":\"caf\xC3\xA9\"}");
  EXPECT_EQ(readString(JsonValue(document.root().element()["id"].value()), {}), "caf\xC3\xA9");
  for (const char* bad : {"{\"id\":\"a\xFF\"}", "{\"id\":\"a\xC3\x28\"}", "[\"\xED\xA0\x80\"]"}) {
    try {
      parseWellFormedJson(bad);
      ADD_FAILURE() << bad;
    } catch (const JsonError& error) {
      EXPECT_EQ(error.errorCase(), JsonError::Case::dataCorrupted);
      EXPECT_EQ(std::string(error.what()), "JSON text is malformed: " + std::string(simdjson::error_message(simdjson::UTF8_ERROR)));
    }
  }
  EXPECT_THROW(parseWellFormedJson("{\"id\":"), JsonError);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
