#include "discover/facts/type_ref.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

TypeRef typeFrom(std::string text) {
  auto source = parse(std::move(text));
  if (source->tokens().empty()) return TypeRef::fromSyntax(*source, {1, 0});
  return TypeRef::fromSyntax(*source, {0, source->tokens().size() - 1});
}

TypeRef named(std::vector<std::string> path, std::vector<TypeRef> args = {}) {
  return TypeRef::named(std::move(path), std::move(args));
}

struct ConversionCase {
  std::string written;
  TypeRef expected;
  std::string rendered;
};

TEST(TypeRef, ConvertsAndRendersWrittenTypes) {
  TypeRef const intType = named({"Int"});
  TypeRef const stringType = named({"String"});
  ConversionCase const cases[] = {
      {"Foo", named({"Foo"}), "Foo"},
      {"Swift.Optional<Int>", TypeRef::optional(intType), "Int?"},
      {"SwiftUI.Binding<String>", named({"Binding"}, {stringType}), "Binding<String>"},
      {"[String: [Int]]?", TypeRef::optional(TypeRef::dictionary(stringType, TypeRef::array(intType))),
       "[String:[Int]]?"},
      {"(Int, String) -> Void", TypeRef::function({intType, stringType}, TypeRef::tuple({})), "(Int,String)->()"},
      {"()", TypeRef::tuple({}), "()"},
      {"Void", TypeRef::tuple({}), "()"},
      {"Swift.Void", TypeRef::tuple({}), "()"},
      {"(() -> Void)?", TypeRef::optional(TypeRef::function({}, TypeRef::tuple({}))), "(()->())?"},
      {"() -> Void?", TypeRef::function({}, TypeRef::optional(TypeRef::tuple({}))), "()->()?"},
      {"(some View)?", TypeRef::optional(TypeRef::opaque("View")), "(some View)?"},
      {"any Foo & Bar", TypeRef::existential("Foo&Bar"), "any Foo&Bar"},
      {"some View", TypeRef::opaque("View"), "some View"},
      {"Foo & Bar", TypeRef::unsupported("Foo&Bar"), "Foo&Bar"},
      {"inout [Int]", TypeRef::unsupported("inout [Int]"), "inout [Int]"},
      {"@escaping (Int) -> Void", TypeRef::function({intType}, TypeRef::tuple({})), "(Int)->()"},
      {"@MainActor @Sendable (_ value: Int) async throws -> Void", TypeRef::function({intType}, TypeRef::tuple({})),
       "(Int)->()"},
      {"Foo<Int>.Bar", TypeRef::unsupported("Foo<Int>.Bar"), "Foo<Int>.Bar"},
      {"Array<Int>.Index", TypeRef::unsupported("Array<Int>.Index"), "Array<Int>.Index"},
      {"[Int] . Index", TypeRef::unsupported("[Int] . Index"), "[Int] . Index"},
      {"Outer.Inner<T>", named({"Outer", "Inner"}, {named({"T"})}), "Outer.Inner<T>"},
      {"Dictionary<String>", named({"Dictionary"}, {stringType}), "Dictionary<String>"},
      {"Optional", named({"Optional"}), "Optional"},
      {"Array", named({"Array"}), "Array"},
      {"Dictionary<String, Int>", TypeRef::dictionary(stringType, intType), "[String:Int]"},
      {"InlineArray<3, Int>", named({"InlineArray"}, {TypeRef::unsupported("3,"), intType}), "InlineArray<3,,Int>"},
      {"Array<Array<Int>>", TypeRef::array(TypeRef::array(intType)), "[[Int]]"},
      {"Optional<Array<Int?>>", TypeRef::optional(TypeRef::array(TypeRef::optional(intType))), "[Int?]?"},
      {"Swift.Swift.Int", named({"Swift", "Int"}), "Swift.Int"},
      {"Foundation.URL", named({"URL"}), "URL"},
      {"Int!", TypeRef::optional(intType), "Int?"},
      {"Int??", TypeRef::optional(TypeRef::optional(intType)), "Int??"},
      {"(Int)", intType, "Int"},
      {"(label: Int, String)", TypeRef::tuple({intType, stringType}), "(Int,String)"},
      {"T.Type", TypeRef::unsupported("T.Type"), "T.Type"},
      {"repeat each T", TypeRef::unsupported("repeateachT"), "repeateachT"},
      {"~Copyable", TypeRef::unsupported("~Copyable"), "~Copyable"},
      {"Foo< Int /* why */ >", named({"Foo"}, {intType}), "Foo<Int>"},
      {"Foo & /* c */ Bar", TypeRef::unsupported("Foo&/*c*/Bar"), "Foo&/*c*/Bar"},
      {"Any", named({"Any"}), "Any"},
      {"", TypeRef::unsupported(""), ""},
      {"[Int", TypeRef::unsupported("[Int"), "[Int"},
  };
  for (ConversionCase const& c : cases) {
    TypeRef converted = typeFrom(c.written);
    EXPECT_EQ(converted, c.expected) << c.written << " gave " << converted.rendered();
    EXPECT_EQ(converted.rendered(), c.rendered) << c.written;
  }
}

TEST(TypeRef, ListsTheNamesItMentions) {
  EXPECT_EQ(typeFrom("[Foo.Bar: Baz<Qux>]").referencedNames(), (std::set<std::string>{"Foo", "Bar", "Baz", "Qux"}));
  EXPECT_EQ(typeFrom("(A, B?) -> some View").referencedNames(), (std::set<std::string>{"A", "B", "View"}));
  EXPECT_EQ(typeFrom("any P & Q").referencedNames(), (std::set<std::string>{"P&Q"}));
}

TEST(TypeRef, EqualityComparesCaseAndPayload) {
  EXPECT_EQ(typeFrom("[Int]"), typeFrom("Array<Int>"));
  EXPECT_NE(typeFrom("[Int]"), typeFrom("[Int]?"));
  EXPECT_NE(TypeRef::opaque("View"), TypeRef::existential("View"));
  EXPECT_NE(named({"A", "B"}), named({"A"}, {named({"B"})}));
  TypeRef shared = typeFrom("[String: Int]");
  TypeRef copy = shared;
  EXPECT_EQ(&copy.key(), &shared.key());  // payloads are shared, not copied
}

TEST(TypeRef, NestingBeyondTheLimitIsUnsupported) {
  auto nested = [](int depth) { return std::string(depth, '[') + "Int" + std::string(depth, ']'); };
  EXPECT_EQ(typeFrom(nested(TypeRef::maxDepth)).kind(), TypeRef::Case::array);
  TypeRef deep = typeFrom(nested(TypeRef::maxDepth + 1));
  EXPECT_EQ(deep, TypeRef::unsupported(nested(TypeRef::maxDepth + 1)));
  std::string generics;
  for (int i = 0; i < 5000; ++i) generics += "A<";
  EXPECT_EQ(typeFrom(generics + "Int" + std::string(5000, '>')).kind(), TypeRef::Case::unsupported);
}

TEST(TypeRef, RemovesUnicodeWhitespaceFromUnsupportedText) {
  EXPECT_EQ(typeFrom("Foo\u2003&\u00a0Bar"), TypeRef::unsupported("Foo&Bar"));
  EXPECT_EQ(typeFrom("some Foo\n  & Bar"), TypeRef::opaque("Foo&Bar"));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
