#include <gtest/gtest.h>

#include "project/checks/check_matrix.hpp"
#include "testing/json_inspection.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::jsonText;
using testing::readText;
using Check = ProjectChecks::Check;

Check check(std::string kind, std::optional<bool> matrix = true) {
  Check c;
  c.name = "home";
  c.kind = std::move(kind);
  c.matrix = matrix;
  if (c.kind == "web") c.url = "https://example.com/";
  return c;
}

// Each expanded check as "name width x height scheme motion matrix".
std::vector<std::string> describe(const std::vector<Check>& checks) {
  auto number = [](const std::optional<std::int64_t>& v) { return v ? std::to_string(*v) : std::string("-"); };
  auto flag = [](const std::optional<bool>& v) { return v ? std::string(*v ? "true" : "false") : std::string("-"); };
  std::vector<std::string> out;
  for (const Check& c : checks)
    out.push_back(c.name + " " + number(c.width) + "x" + number(c.height) + " " + c.colorScheme.value_or("-") + " " +
                  flag(c.reducedMotion) + " " + flag(c.matrix));
  return out;
}

Check sized(Check c) {
  c.width = 1280;
  c.height = 800;
  return c;
}

Check with(Check c, void (*change)(Check&)) {
  change(c);
  return c;
}

TEST(CheckMatrix, PresetTable) {
  using P = CheckMatrixPreset;
  struct Case {
    const char* what;
    Check check;
    std::optional<P> preset;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> single{"home -x- - - true"};
  const std::vector<Case> cases{
      {"web, matrix true, default preset",
       check("web"),
       std::nullopt,
       {"home@desktop-light 1440x900 light - false", "home@desktop-dark 1440x900 dark - false",
        "home@tablet-light 834x1112 light - false", "home@mobile-dark 390x844 dark - false"}},
      {"web, full",
       check("web"),
       P::full,
       {"home@desktop-light 1440x900 light - false", "home@desktop-dark 1440x900 dark - false",
        "home@tablet-light 834x1112 light - false", "home@tablet-dark 834x1112 dark - false",
        "home@mobile-light 390x844 light - false", "home@mobile-dark 390x844 dark - false"}},
      {"web, appearance keeps the check's size",
       sized(check("web")),
       P::appearance,
       {"home@light 1280x800 light - false", "home@dark 1280x800 dark - false"}},
      {"web, matrix false", check("web", false), P::full, {"home -x- - - false"}},
      {"web, matrix absent, no preset", check("web", std::nullopt), std::nullopt, {"home -x- - - -"}},
      {"web, matrix absent, preset",
       check("web", std::nullopt),
       P::appearance,
       {"home@light -x- light - false", "home@dark -x- dark - false"}},
      {"web with a runner", with(check("web"), [](Check& c) { c.runner = "./runner"; }), P::fourViewport, single},
      {"web without url", with(check("web"), [](Check& c) { c.url.reset(); }), P::full, single},
      {"live", check("live"), P::full, single},
      {"declared colorScheme",
       with(check("web"), [](Check& c) { c.colorScheme = "dark"; }),
       P::appearance,
       {"home -x- dark - true"}},
      {"scenario, four-viewport",
       check("scenario"),
       P::fourViewport,
       {"home@light -x- light - false", "home@dark -x- dark - false"}},
      {"simulator, full", check("simulator"), P::full, {"home@light -x- light - false", "home@dark -x- dark - false"}},
      {"unknown kind", check("page"), P::full, single},
      {"scenario, reduced-motion, dark",
       with(check("scenario"), [](Check& c) { c.colorScheme = "dark"; }),
       P::reducedMotion,
       {"home@default-motion -x- dark false false", "home@reduced-motion -x- dark true false"}},
      {"web, reduced-motion keeps size, light by default",
       sized(check("web")),
       P::reducedMotion,
       {"home@default-motion 1280x800 light false false", "home@reduced-motion 1280x800 light true false"}},
      {"declared reducedMotion, reduced-motion",
       with(check("appkit"), [](Check& c) { c.reducedMotion = false; }),
       P::reducedMotion,
       {"home -x- - false true"}},
      {"declared reducedMotion, four-viewport",
       with(check("web"), [](Check& c) { c.reducedMotion = true; }),
       P::fourViewport,
       {"home@desktop-light 1440x900 light - false", "home@desktop-dark 1440x900 dark - false",
        "home@tablet-light 834x1112 light - false", "home@mobile-dark 390x844 dark - false"}},
      {"live, reduced-motion", check("live"), P::reducedMotion, single},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Check> once = CheckMatrix::expand({c.check}, c.preset);
    EXPECT_EQ(describe(once), c.expected);
    // Expanding the expanded list again with the same preset changes nothing.
    std::vector<Check> twice = CheckMatrix::expand(once, c.preset);
    ASSERT_EQ(twice.size(), once.size());
    for (std::size_t i = 0; i < once.size(); ++i) EXPECT_EQ(jsonText(twice[i]), jsonText(once[i]));
  }
}

TEST(CheckMatrix, CopiesKeepOtherFieldsAndPositions) {
  Check web = check("web");
  web.expectText = "Welcome";
  web.subject = "s";
  Check first = check("live", std::nullopt);
  first.name = "first";
  first.pid = 42;
  std::vector<Check> out = CheckMatrix::expand({first, web, check("scenario")}, CheckMatrixPreset::appearance);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(jsonText(out[0]), jsonText(first));
  EXPECT_EQ(out[1].expectText, "Welcome");
  EXPECT_EQ(out[1].url, "https://example.com/");
  EXPECT_EQ(out[1].subject, "s");
  EXPECT_EQ(out[3].name, "home@light");
  EXPECT_TRUE(CheckMatrix::expand({}, CheckMatrixPreset::full).empty());
}

TEST(CheckMatrix, PresetNamesAndCells) {
  EXPECT_EQ(checkMatrixPresetFromText("four-viewport"), CheckMatrixPreset::fourViewport);
  EXPECT_EQ(checkMatrixPresetFromText("reduced-motion"), CheckMatrixPreset::reducedMotion);
  for (const char* text : {"Full", "four_viewport", "", "appearance "})
    EXPECT_EQ(checkMatrixPresetFromText(text), std::nullopt);
  for (CheckMatrixPreset preset : allCheckMatrixPresets)
    EXPECT_EQ(readText(jsonText(preset), checkMatrixPresetFromJson), preset);
  EXPECT_THROW(readText(R"("Full")", checkMatrixPresetFromJson), foundation::JsonError);

  EXPECT_EQ(CheckMatrix::acceptedColorSchemes(), (std::set<std::string, std::less<>>{"dark", "light"}));
  CheckMatrixCell cell = CheckMatrix::fourViewportWebCells()[3];
  EXPECT_EQ(jsonText(cell), R"({"colorScheme":"dark","height":844,"id":"mobile-dark","width":390})");
  EXPECT_EQ(readText(jsonText(cell), checkMatrixCellFromJson), cell);
  CheckMatrixCell motion{"reduced-motion", std::nullopt, std::nullopt, "light", true};
  EXPECT_EQ(readText(jsonText(motion), checkMatrixCellFromJson), motion);
  EXPECT_THROW(readText(R"({"id": "x"})", checkMatrixCellFromJson), foundation::JsonError);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
