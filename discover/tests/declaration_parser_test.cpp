#include <gtest/gtest.h>

#include <string>

#include "discover/syntax/declaration_parser.hpp"
#include "discover/syntax/swift_source.hpp"
#include "discover/syntax/syntax_walker.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

// Writes one line per declaration, members indented, so a table can state a whole parse.
class Outline final : public SyntaxWalker {
 public:
  explicit Outline(SwiftSource const& source) : source_(source) {}

  bool visitTypeDeclaration(Declaration const& d) override { return open(d); }
  void endTypeDeclaration(Declaration const&) override { --depth_; }
  bool visitExtension(Declaration const& d) override { return open(d); }
  void endExtension(Declaration const&) override { --depth_; }
  bool visitVariable(Declaration const& d) override { return leaf(d); }
  bool visitInitializer(Declaration const& d) override { return leaf(d); }
  bool visitFunction(Declaration const& d) override { return leaf(d); }
  bool visitEnumCase(Declaration const& d) override { return leaf(d); }
  bool visitTypeAlias(Declaration const& d) override { return leaf(d); }

  std::string text;

 private:
  std::string token(std::size_t index) const {
    return index == noToken ? "" : std::string(source_.tokens()[index].textIn(source_.text()));
  }
  std::string spanText(std::optional<TokenSpan> span) const {
    return span ? std::string(source_.trimmedText(*span)) : "";
  }
  std::string heading(Declaration const& d) const {
    std::string out(depth_ * 2, ' ');
    for (TokenSpan attribute : d.attributes) out += spanText(attribute) + " ";
    for (TokenSpan modifier : d.modifiers) out += spanText(modifier) + " ";
    out += token(d.introducer);
    if (d.name != noToken) out += (d.kind == DeclarationKind::initializer ? "" : " ") + token(d.name);
    if (d.extendedType) out += " " + spanText(d.extendedType);
    out += spanText(d.genericParameters);
    return out;
  }
  bool open(Declaration const& d) {
    text += heading(d);
    for (std::size_t i = 0; i < d.inherited.size(); ++i) text += (i ? ", " : " : ") + spanText(d.inherited[i]);
    if (d.whereClause) text += " " + spanText(d.whereClause);
    text += "\n";
    ++depth_;
    return true;
  }
  bool leaf(Declaration const& d) {
    text += heading(d);
    for (std::size_t i = 0; i < d.bindings.size(); ++i) {
      Binding const& b = d.bindings[i];
      text += (i ? ", " : " ") + spanText(b.pattern);
      if (b.type) text += ": " + spanText(b.type);
      if (b.value) text += " = " + spanText(b.value);
      static constexpr std::string_view accessors[]{"", " {observers}", " {get set}", " {computed}"};
      text += accessors[static_cast<int>(b.accessors)];
    }
    if (d.kind == DeclarationKind::initializer || d.kind == DeclarationKind::function) {
      text += "(";
      for (std::size_t i = 0; i < d.parameters.size(); ++i) {
        Parameter const& p = d.parameters[i];
        text += (i ? ", " : "") + (p.label != noToken ? token(p.label) + " " : "") + token(p.name) + ": " +
                spanText(p.type) + (p.variadic ? "..." : "") + (p.value ? " = " + spanText(p.value) : "");
      }
      text += ")";
      if (d.isAsync) text += " async";
      if (d.throws) text += " throws";
      if (d.thrownType) text += "(" + spanText(d.thrownType) + ")";
      if (d.result) text += " -> " + spanText(d.result);
      if (d.whereClause) text += " " + spanText(d.whereClause);
    }
    for (std::size_t i = 0; i < d.cases.size(); ++i) {
      text += (i ? ", " : " ") + token(d.cases[i].name) + spanText(d.cases[i].associated);
      if (d.cases[i].rawValue) text += " = " + spanText(d.cases[i].rawValue);
    }
    if (d.kind == DeclarationKind::typeAlias) text += " = " + spanText(d.result);
    text += "\n";
    return true;
  }

  SwiftSource const& source_;
  std::size_t depth_ = 0;
};

std::string outlineOf(std::string_view swift) {
  auto source = parse(std::string(swift));
  Outline outline(*source);
  walk(source->declarations(), outline);
  return outline.text;
}

struct OutlineCase {
  std::string_view swift;
  std::string_view outline;
};

TEST(DeclarationParser, ReadsTypesAndExtensions) {
  OutlineCase const cases[] = {
      {"@MainActor public struct Card<each T, let N: Int>: View, @unchecked Sendable where T: Equatable {\n"
       "  enum Kind: ~Copyable, A & B { case a }\n}\n",
       "@MainActor public struct Card<each T, let N: Int> : View, @unchecked Sendable where T: Equatable\n"
       "  enum Kind : ~Copyable, A & B\n    case a\n"},
      {"final class Model: NSObject {}\nclass func x() {}\nactor A {}\nprotocol P: AnyObject {}",
       "final class Model : NSObject\nclass func x()\nactor A\nprotocol P : AnyObject\n"},
      {"extension Swift.Array: Foo where Element == Int {\n  func f() {}\n}",
       "extension Swift.Array : Foo where Element == Int\n  func f()\n"},
      {"typealias Pair<T> = (T, T)\ntypealias M = [String: Array<Int>]",
       "typealias Pair<T> = (T, T)\ntypealias M = [String: Array<Int>]\n"},
  };
  for (OutlineCase const& c : cases) EXPECT_EQ(outlineOf(c.swift), c.outline) << c.swift;
}

TEST(DeclarationParser, ReadsBindingsWithAnnotationsValuesAndAccessors) {
  OutlineCase const cases[] = {
      {"@State private(set) var count: Int = 0", "@State private(set) var count: Int = 0\n"},
      {"let a = 1, (b, c): (Int, Int) = (2, 3), _ = f()", "let a = 1, (b, c): (Int, Int) = (2, 3), _ = f()\n"},
      {"var v: Int { get set }\nvar w: Int { 3 }\nvar x: [Int]? { get { [] } }",
       "var v: Int {get set}\nvar w: Int {computed}\nvar x: [Int]? {get set}\n"},
      {"var o: Int = 1 {\n willSet {}\n didSet { print(o) }\n}\nvar t = list.map { $0 + 1 }",
       "var o: Int = 1 {observers}\nvar t = list.map { $0 + 1 }\n"},
      {"nonisolated(unsafe) static var shared = Model()\nlazy var y = 2",
       "nonisolated(unsafe) static var shared = Model()\nlazy var y = 2\n"},
      {"var f: (() -> Void)? = nil\nvar g: some View", "var f: (() -> Void)? = nil\nvar g: some View\n"},
      {"let a = b\n  + c\nlet d = e", "let a = b\n  + c\nlet d = e\n"},
      {"var a: Array<Array<Int>>? = nil\nlet b: Swift.Swift.Int\nlet c: (repeat each T)\nlet d:\nlet e = 1",
       "var a: Array<Array<Int>>? = nil\nlet b: Swift.Swift.Int\nlet c: (repeat each T)\nlet d\nlet e = 1\n"},
  };
  for (OutlineCase const& c : cases) EXPECT_EQ(outlineOf(c.swift), c.outline) << c.swift;
}

TEST(DeclarationParser, ReadsInitializersFunctionsAndCases) {
  OutlineCase const cases[] = {
      {"init?(_ a: Int = 3, b c: @escaping () -> Void, d: String..., e: inout [Int]) throws {}",
       "init?(_ a: Int = 3, b c: @escaping () -> Void, d: String..., e: inout [Int]) throws\n"},
      {"public func load<T: Decodable>(from url: URL) async throws(LoadError) -> T where T: Sendable { fatalError() }",
       "public func load<T: Decodable>(from url: URL) async throws(LoadError) -> T where T: Sendable\n"},
      {"init!() {}\nstatic func == (l: Self, r: Self) -> Bool { true }",
       "init!()\nstatic func ==(l: Self, r: Self) -> Bool\n"},
      {"enum E: Int {\n  case a = 1, b(x: Int, String), c\n  indirect case d(E)\n}",
       "enum E : Int\n  case a = 1, b(x: Int, String), c\n  indirect case d(E)\n"},
  };
  for (OutlineCase const& c : cases) EXPECT_EQ(outlineOf(c.swift), c.outline) << c.swift;
}

TEST(DeclarationParser, SkipsBodiesMacrosAndUnreadDeclarations) {
  OutlineCase const cases[] = {
      {"struct V: View {\n  var body: some View {\n    let inner = 1\n    Text(\"\\(inner)\")\n  }\n"
       "  subscript(i: Int) -> Int { i }\n  deinit {}\n}\n#Preview(\"x\") { V() }\nimport Foundation\nlet z = 1",
       "struct V : View\n  var body: some View {computed}\nlet z = 1\n"},
      {"struct S {\n#if os(iOS)\n  @available(iOS 17, *)\n#endif\n  var a: Int\n#else\n  var b: Int\n#endif\n}",
       "struct S\n  @available(iOS 17, *) var a: Int\n  var b: Int\n"},
  };
  for (OutlineCase const& c : cases) EXPECT_EQ(outlineOf(c.swift), c.outline) << c.swift;
}

TEST(DeclarationParser, ReadsBlocksOfTopLevelStatements) {
  OutlineCase const cases[] = {
      {"if flag {\n  struct Local {}\n} else if other {\n  let y = 1\n}\ndo { let z = try f() } catch { }",
       "struct Local\nlet y = 1\nlet z = try f()\n"},
      {"guard let a = b else { fatalError() }\nfor (i, x) in zip(p, q) where i > 0 {\n  var w: Int\n}", "var w: Int\n"},
      {"repeat { let r = 1 } while x\nlet s = 2", "let r = 1\nlet s = 2\n"},
      {"switch v {\ncase let a:\n  let b = 1\ndefault: break\n}\nlet c = 3", "let c = 3\n"},
      {"struct S {\n  func f() {\n    if x { let hidden = 1 }\n  }\n}", "struct S\n  func f()\n"},
  };
  for (OutlineCase const& c : cases) EXPECT_EQ(outlineOf(c.swift), c.outline) << c.swift;
}

TEST(DeclarationParser, RecoversAndKeepsTheNextDeclaration) {
  OutlineCase const cases[] = {
      {"} }\nstruct A {}", "struct A\n"},
      {"struct A {\n  ??? !!! 42\n  var x: Int\n}", "struct A\n  var x: Int\n"},
      {"struct A {\n  var b: Int\n", "struct A\n  var b: Int\n"},
      {"struct {}\nvar\nstruct B {}", "struct B\n"},
      {"print(1)\nif x { let q = 1 }\nlet r = 2", "let q = 1\nlet r = 2\n"},
  };
  for (OutlineCase const& c : cases) EXPECT_EQ(outlineOf(c.swift), c.outline) << c.swift;
}

TEST(DeclarationParser, SkipsDeclarationsNestedTooDeep) {
  std::string swift;
  for (std::size_t i = 0; i < 70; ++i) swift += "struct S" + std::to_string(i) + " {\n";
  swift += std::string(70, '}') + "\nlet after = 1\n";
  auto source = parse(swift);
  EXPECT_EQ(source->declarations().declarations.size(), maxDeclarationDepth + 1);  // 64 types and `after`
  std::string deep(200000, '{');
  // An unclosed brace runs to the end of the file, so what follows it is inside a skipped block.
  EXPECT_TRUE(parse(deep + "struct T {}")->declarations().topLevel.empty());
  std::string modifiers;
  for (std::size_t i = 0; i < 100000; ++i) modifiers += "class ";
  EXPECT_EQ(parse(modifiers + "func f() {}")->declarations().topLevel.size(), 1u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
