#include "discover/synthesis/init_candidates.hpp"

#include <gtest/gtest.h>

#include "discover/census/access_level.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

// "memberwise(a: Int, b: Int? =) internal", with " ! <reason>" when unusable.
std::string describe(InitCandidate const& candidate) {
  std::string out = std::visit(
      [](auto const& source) -> std::string {
        using Source = std::decay_t<decltype(source)>;
        if constexpr (std::is_same_v<Source, InitCandidate::Explicit>) return "init@" + std::to_string(source.line);
        if constexpr (std::is_same_v<Source, InitCandidate::Memberwise>) return "memberwise";
        return "default";
      },
      candidate.source);
  out += "(";
  for (std::size_t i = 0; i < candidate.params.size(); ++i) {
    ParamDecl const& param = candidate.params[i];
    out += (i > 0 ? ", " : "") + param.name + ": " + (param.type ? param.type->rendered() : "-") +
           (param.hasDefault ? " =" : "");
  }
  out += ") " + std::string(TypedCensus::accessName(candidate.access));
  if (candidate.unusable) out += " ! " + *candidate.unusable;
  return out;
}

struct Listing {
  std::vector<std::string> candidates;
  bool needsArguments;
};

Listing listing(std::string const& source, std::string const& type) {
  std::vector<FileFacts> facts{FileFacts::collect("a.swift", source)};
  ProjectIndex index(std::move(facts), {});
  std::vector<TypeDecl const*> found = index.resolve({type});
  EXPECT_EQ(found.size(), 1u) << type;
  Listing out{{}, needsArguments(*found.front(), index)};
  for (InitCandidate const& candidate : initCandidates(*found.front(), index))
    out.candidates.push_back(describe(candidate));
  return out;
}

TEST(InitCandidates, ListsWhatSwiftWouldGiveEachType) {
  struct Case {
    std::string source;
    std::string type;
    std::vector<std::string> candidates;
    bool needsArguments;
  };
  std::vector<Case> const cases{
      {"enum E { case a }", "E", {}, true},
      {"actor A {}", "A", {}, true},
      {"protocol P {}", "P", {}, true},
      {"struct Empty {}", "Empty", {"memberwise() internal", "default() internal"}, false},
      {"struct G<T> { init() {} }", "G", {"init@1() internal"}, true},
      {"struct Outer<T> { struct Row {} }", "Outer.Row", {"memberwise() internal", "default() internal"}, true},
      {"struct B { let x: Int\n init() { x = 1 } }", "B", {"init@2() internal"}, false},
      {"struct S { var a: Int }\nextension S { init() { a = 0 } }\nextension S { init(b: Int) { a = b } }",
       "S",
       {"init@2() internal", "init@3(b: Int) internal", "memberwise(a: Int) internal"},
       false},
      {"struct L { init(x: Int) {} }; extension L { init() {} }",
       "L",
       {"init@1(x: Int) internal", "init@1() internal"},
       false},
      {"struct W {\n @Binding var n: Int\n @Binding var o: Int?\n var p: Int?\n @ObservedObject var m: M?\n"
       " @Bindable var q: Q?\n @Environment(\\.dismiss) var d\n @Environment(Model.self) var e\n @FocusState var f: "
       "Bool\n"
       " let c = 1\n lazy var z = 2\n @AppStorage(\"k\") var s: String\n @AppStorage(\"t\") var t: String = \"\"\n"
       " @State var u = 0\n}",
       "W",
       {"memberwise(n: Binding<Int>, o: Binding<Int?>, p: Int? =, m: M?, q: Q?, t: String =, u: - =) internal"},
       true},
      {"struct Env { @Environment(\\.dismiss) var d\n @FocusState private var f: Bool\n var name = \"\" }",
       "Env",
       {"memberwise(name: - =) internal", "default() internal"},
       false},
      {"struct T { private let token: String }",
       "T",
       {"memberwise(token: String) internal ! the memberwise initializer is private because `token` is private"},
       true},
      {"struct V { private var seen = false\n fileprivate var count = 0 }",
       "V",
       {"memberwise(seen: - =, count: - =) internal ! the memberwise initializer is private because `seen` is private",
        "default() internal"},
       false},
      {"struct PayButton { @State private var taps = 0\n let title: String }",
       "PayButton",
       {"memberwise(taps: - =, title: String) internal ! the memberwise initializer is private because `taps` is "
        "private"},
       true},
      {"struct R {\n private init() {}\n init?(a: Int) throws {}\n init(b: Int) async throws {}\n init(c: Int) throws "
       "{}\n"
       " public init(d: Int = 1, e: Int...) {}\n}",
       "R",
       {"init@2() private ! the initializer at line 2 is private",
        "init@3(a: Int) internal ! the initializer at line 3 is failable, and a failed one would end the run",
        "init@4(b: Int) internal ! the initializer at line 4 is async",
        "init@5(c: Int) internal ! the initializer at line 5 is throwing", "init@6(d: Int =, e: Int) internal"},
       false},
      {"fileprivate struct F { var a = 0 }\nextension F { public init(x: Int) {} }",
       "F",
       {"init@2(x: Int) fileprivate ! the type is fileprivate", "memberwise(a: - =) fileprivate",
        "default() fileprivate"},
       false},
      {"class C: NSView { var a = 1\n var b: Int? }\nextension C { convenience init(x: Int) {} }",
       "C",
       {"init@3(x: Int) internal", "default() internal"},
       false},
      {"class D { var a: Int }", "D", {}, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.source);
    Listing actual = listing(c.source, c.type);
    EXPECT_EQ(actual.candidates, c.candidates);
    EXPECT_EQ(actual.needsArguments, c.needsArguments);
  }
}

TEST(InitCandidates, PrefersFewerRequiredArgumentsThenListingOrder) {
  std::vector<FileFacts> facts{
      FileFacts::collect("a.swift", "struct S { var a: Int? }\nextension S { init(b: Int) { a = b } }")};
  ProjectIndex index(std::move(facts), {});
  std::vector<InitCandidate> candidates = initCandidates(index.types.front(), index);
  ASSERT_EQ(candidates.size(), 3u);
  std::vector<InitCandidate> preferred = InitCandidate::preferred(candidates);
  ASSERT_EQ(preferred.size(), 3u);
  EXPECT_EQ(preferred[0], candidates[1]);
  EXPECT_EQ(preferred[1], candidates[2]);
  EXPECT_EQ(preferred[2], candidates[0]);
  candidates[1].unusable = "no";
  EXPECT_EQ(InitCandidate::preferred(candidates).size(), 2u);
  EXPECT_EQ(requiredParameters(candidates[0].params).size(), 1u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
