// Loading the text recognition library when recognition first runs.

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/error.hpp"
#include "witness/vision/tesseract_library.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

// The message of the Error that loading the file throws, or "" when it loads.
std::string loadFailure(const char* fileName) {
  try {
    TesseractLibrary::opened(fileName);
  } catch (const Error& error) {
    return error.what();
  }
  return "";
}

TEST(TesseractLibrary, IsFoundByTheNameTheBuildRecorded) {
  const TesseractLibrary& library = TesseractLibrary::loaded();
  EXPECT_NE(library.create, nullptr);
  EXPECT_NE(library.deleteText, nullptr);
  EXPECT_EQ(&library, &TesseractLibrary::loaded());
}

TEST(TesseractLibrary, AnAbsentOrForeignLibraryFailsOnOneLine) {
  struct Case {
    const char* fileName;
    std::string expected;
  };
  const Case cases[] = {
      {"libquorbelui-no-such-library.so.1",
       "text recognition is unavailable: libquorbelui-no-such-library.so.1 could not be loaded ("},
      // A library that loads but is not the engine's.
      {"libm.so.6", "text recognition is unavailable: libm.so.6 has no TessBaseAPICreate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    std::string message = loadFailure(c.fileName);
    EXPECT_TRUE(message.starts_with(c.expected)) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
