#include "discover/emission/module_names.hpp"

#include <gtest/gtest.h>

namespace quorbelui::discover::TypedSubjectEmitter {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(ModuleNames, KeepsEachValidNameOnceInFirstOrder) {
  EXPECT_TRUE(validatedModuleNames({}).empty());
  EXPECT_EQ(validatedModuleNames({"Shop", "Shop", "Core", "Shop"}), (std::vector<std::string>{"Shop", "Core"}));
  EXPECT_EQ(validatedModuleNames({"Core", "core", "_Private", "A1"}),
            (std::vector<std::string>{"Core", "core", "_Private", "A1"}));
}

TEST(ModuleNames, RefusesTheFirstNameThatIsNotAnIdentifier) {
  for (std::string bad : {"9Bad", "", "Also-Bad", "Kit.Core", "Caf\xc3\xa9", "With Space", "`Tick`"}) {
    try {
      validatedModuleNames({"Good", bad, "Also-Bad"});
      ADD_FAILURE() << bad;
    } catch (InvalidImport const& error) {
      EXPECT_EQ(error.errorCase(), EmissionError::Case::invalidImport);
      EXPECT_EQ(error.value(), bad);
      EXPECT_EQ(std::string(error.what()), "\"" + bad +
                                               "\" is not a Swift module name (letters, digits and underscores; not "
                                               "starting with a digit)");
    }
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover::TypedSubjectEmitter
