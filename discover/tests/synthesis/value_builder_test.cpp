#include <gtest/gtest.h>

#include "discover/synthesis/placeholder_synthesizer.hpp"
#include "discover/tests/synthesis/synthesis_project.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

struct ValueCase {
  std::string type;
  std::string hint;
  std::string expected;
};

void expectValues(SynthesisProject const& project, std::vector<ValueCase> const& cases) {
  for (ValueCase const& c : cases)
    EXPECT_EQ(describe(project.synthesizer().build(writtenType(c.type), c.hint, "v", 0, {})), c.expected)
        << c.type << " " << c.hint;
}

std::string const kFooMissing =
    "` is not declared in the scanned tree and has no built-in placeholder; add a `QuorbelFixtures` sample for it";

TEST(ValueBuilder, FillsWellKnownTypesFromTheTable) {
  SynthesisProject project(SourceFiles{});
  expectValues(project, {
                            {"Int", "count", "1 [placeholder]"},
                            {"UInt8", "", "1 [placeholder]"},
                            {"CGFloat", "", "1.0 [placeholder]"},
                            {"TimeInterval", "", "1.0 [placeholder]"},
                            {"Bool", "", "false [placeholder]"},
                            {"Character", "", "\"a\" [placeholder]"},
                            {"Decimal", "", "Decimal(1) [placeholder]"},
                            {"Date", "", "Date(timeIntervalSince1970: 0) [placeholder]"},
                            {"URL", "", "URL(string: \"https://example.com\")! [placeholder]"},
                            {"Foundation.URL", "", "URL(string: \"https://example.com\")! [placeholder]"},
                            {"UUID", "", "UUID(uuidString: \"00000000-0000-0000-0000-000000000000\")! [placeholder]"},
                            {"Data", "", "Data() [placeholder]"},
                            {"Color", "", "Color.gray [placeholder]"},
                            {"SwiftUI.Color", "", "Color.gray [placeholder]"},
                            {"CGRect", "", "CGRect.zero [placeholder]"},
                            {"CGSize", "", "CGSize.zero [placeholder]"},
                            {"CGPoint", "", "CGPoint.zero [placeholder]"},
                            {"EmptyView", "", "EmptyView() [placeholder]"},
                            {"AnyView", "", "AnyView(EmptyView()) [placeholder]"},
                            {"String", "title", "\"title\" [placeholder]"},
                            {"String", "", "\"text\" [placeholder]"},
                            {"String", "systemImage", "\"star\" [placeholder]"},
                            {"String", "SFSymbol", "\"star\" [placeholder]"},
                            {"String", "iconName", "\"star\" [placeholder]"},
                            {"String", "symbol", "\"symbol\" [placeholder]"},
                            {"String", "`default`", "\"`default`\" [placeholder]"},
                            {"String", "a\"b", "\"a\\\"b\" [placeholder]"},
                            {"Text", "header", "Text(\"header\") [placeholder]"},
                            {"Text", "", "Text(\"text\") [placeholder]"},
                            {"Binding", "", "! plain Binding @v: `Binding" + kFooMissing},
                            {"Set", "", "! plain Set @v: `Set" + kFooMissing},
                        });
}

TEST(ValueBuilder, FollowsTheShapeOfTheType) {
  SynthesisProject project(SourceFiles{});
  expectValues(project,
               {
                   {"String?", "subtitle", "\"subtitle\" [placeholder]"},
                   {"Foo?", "", "nil [placeholder]"},
                   {"Int??", "", "1 [placeholder]"},
                   {"[Foo]", "", "[] [placeholder]"},
                   {"[Int]", "", "[1] [placeholder]"},
                   {"Set<Int>", "", "[1] [placeholder]"},
                   {"Set<Foo>", "", "[] [placeholder]"},
                   {"[String: Int]", "scores", "[\"scores\": 1] [placeholder]"},
                   {"[String: Foo]", "", "[:] [placeholder]"},
                   {"[Foo: Int]", "", "[:] [placeholder]"},
                   {"(Int, Bool)", "", "(1, false) [placeholder]"},
                   {"()", "", "() [placeholder]"},
                   {"(Int, Foo)", "", "! plain Foo @v: `Foo" + kFooMissing},
                   {"() -> Void", "", "{ } [placeholder]"},
                   {"(String) -> Void", "", "{ _ in } [placeholder]"},
                   {"(Int, Int) -> Bool", "", "{ _, _ in false } [placeholder]"},
                   {"() -> Foo", "", "! plain Foo @v: `Foo" + kFooMissing},
                   {"Binding<Bool>", "", ".constant(false) [placeholder]"},
                   {"Binding<Foo>", "", "! plain Foo @v: `Foo" + kFooMissing},
                   {"Binding<Foo?>", "", ".constant(nil) [placeholder]"},
                   {"some View", "",
                    "! plain some View @v: `some View` is an opaque type; nothing can name a "
                    "value of it"},
                   {"any Shape", "",
                    "! plain any Shape @v: `any Shape` is an existential; the concrete type "
                    "is unknown"},
                   {"Result<Int, Error>", "", "! plain Result<Int,Error> @v: `Result<Int,Error>" + kFooMissing},
               });
}

TEST(ValueBuilder, UsesSamplesAndAliasesFirst) {
  SynthesisContext plainApp;
  plainApp.imports = {"App"};
  SynthesisProject project(
      SourceFiles{{"Sources/App/QuorbelFixtures.swift",
                   "public enum QuorbelFixtures {\n public static let hint: String? = \"x\"\n static let hidden: "
                   "Secret = .init()\n"
                   " public static let shared: Shared = .init()\n}"},
                  {"Sources/App/Types.swift",
                   "public struct Color { public init(hue: Double) {} }\npublic typealias Palette = Color\n"
                   "typealias Loop = Loop\ntypealias Number = Int\n"}},
      plainApp);
  std::string const hidden =
      "the fixture for it cannot be used: `QuorbelFixtures.hidden` is internal to App; import it with "
      "--testable-import (debug builds) or make it public";
  expectValues(project, {
                            {"String?", "subtitle", "QuorbelFixtures.hint [fixture]"},
                            {"String", "title", "\"title\" [placeholder]"},
                            {"Secret?", "", "! fixture Secret @v: " + hidden},
                            {"[Secret]", "", "! fixture Secret @v: " + hidden},
                            {"[Int: Secret]", "", "! fixture Secret @v: " + hidden},
                            {"Binding<Shared>", "", ".constant(QuorbelFixtures.shared) [placeholder] [fixture]"},
                            {"Color", "", "Color(hue: 1.0) [placeholder]"},
                            {"Palette", "", "Color(hue: 1.0) [placeholder]"},
                            {"Number", "", "1 [placeholder]"},
                            {"Loop", "", "! plain Loop @v: alias chain deeper than 6"},
                        });
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
