#include "discover/facts/facts_visitor.hpp"

#include <gtest/gtest.h>

#include <string>

#include "discover/facts/file_facts.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

std::string accessName(TypedCensus::Access access) {
  constexpr std::string_view names[]{"private", "fileprivate", "internal", "package", "public", "open"};
  return std::string(names[static_cast<int>(access)]);
}

std::string joined(std::vector<std::string> const& items, char separator) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? std::string(1, separator) : "") + items[i];
  return out;
}

std::string describe(ParamDecl const& p) {
  std::string out = (p.label ? *p.label : "_") + " " + p.name + ": " + (p.type ? p.type->rendered() : "-");
  if (p.variadic) out += "...";
  if (p.hasDefault) out += " =";
  return out;
}

std::string describe(std::vector<ParamDecl> const& params) {
  std::vector<std::string> parts;
  for (ParamDecl const& p : params) parts.push_back(describe(p));
  return "(" + joined(parts, ',') + ")";
}

std::string describe(InitDecl const& i) {
  return "init" + describe(i.params) + (i.failable ? " failable" : "") + (i.throwing ? " throws" : "") +
         (i.isAsync ? " async" : "") + " " + accessName(i.access) + " line " + std::to_string(i.line) +
         (i.fromExtension ? " ext" : "");
}

std::string describe(StoredProperty const& s) {
  std::string out = (s.isLet ? "let " : "var ") + s.name + ": " + (s.type ? s.type->rendered() : "-") +
                    (s.hasInitializer ? " =" : "") + (s.isLazy ? " lazy" : "") + " " + accessName(s.access);
  if (s.wrapper) out += " @" + *s.wrapper + (s.wrapperHasArguments ? "(...)" : "");
  if (s.environmentType) out += " env " + s.environmentType->rendered();
  return out;
}

// One line per fact, members indented under their type.
std::string describe(FileFacts const& facts) {
  std::string out;
  for (TypeDecl const& t : facts.types) {
    out += std::string(declKindName(t.kind)) + " " + t.qualified + (t.parent ? " in " + *t.parent : "") + " " +
           accessName(t.ownAccess) + " line " + std::to_string(t.line);
    if (!t.generics.empty()) out += " <" + joined(t.generics, ',') + ">";
    if (!t.inherited.empty()) out += " : " + joined(t.inherited, ',');
    if (!t.attributes.empty()) out += " @" + joined(t.attributes, ',');
    if (t.isFinalOrOpen) out += " final-or-open";
    if (t.hasBodyInit != !t.inits.empty()) out += " BAD hasBodyInit";
    out += "\n";
    for (StoredProperty const& s : t.stored) out += "  " + describe(s) + "\n";
    for (InitDecl const& i : t.inits) out += "  " + describe(i) + "\n";
    for (EnumCaseDecl const& c : t.cases)
      out += "  case " + c.name + (c.params.empty() ? "" : describe(c.params)) + "\n";
  }
  for (ExtensionDecl const& e : facts.extensions) {
    out += "extension " + joined(e.extendedPath, '.') + (e.inherited.empty() ? "" : " : " + joined(e.inherited, ',')) +
           "\n";
    for (InitDecl const& i : e.inits) out += "  " + describe(i) + "\n";
  }
  for (AliasDecl const& a : facts.aliases) out += "typealias " + a.name + " = " + a.target.rendered() + "\n";
  for (FixtureMember const& f : facts.fixtures)
    out += "sample " + f.name + (f.isFunction ? "()" : "") + ": " + f.type.rendered() + " line " +
           std::to_string(f.line) + " " + accessName(f.access) + "\n";
  for (std::string const& d : facts.diagnostics) out += "! " + d + "\n";
  return out;
}

struct FactsCase {
  std::string swift;
  std::string facts;
};

void expectFacts(std::string const& path, FactsCase const& c) {
  FileFacts facts = FileFacts::collect(path, c.swift);
  EXPECT_EQ(describe(facts), c.facts) << c.swift;
  for (TypeDecl const& t : facts.types) EXPECT_EQ(t.file, path);
}

TEST(FactsVisitor, QualifiesNestedTypesAndGivesThemTheirAccess) {
  FactsCase const cases[] = {
      {"private struct Outer { struct Inner {} }",
       "struct Outer private line 1\nstruct Outer.Inner in Outer internal line 1\n"},
      {"private extension Foo { struct Bar {} }", "struct Foo.Bar in Foo fileprivate line 1\nextension Foo\n"},
      {"public extension Foo { init(x: Int) {} }", "extension Foo\n  init(x x: Int) public line 1 ext\n"},
      {"package extension Swift.Foo.Bar: P, Q { enum E {} }",
       "enum Foo.Bar.E in Foo.Bar package line 1\nextension Foo.Bar : P,Q\n"},
      {"extension [Int] { struct Chunk {} }", "struct Chunk internal line 1\n"},
      {"@MainActor\n@available(macOS 14, *)\npublic final class C<each T, let N: Int, U: P>: SwiftUI.View, Foo<Int>, "
       "A & B, @unchecked Sendable, ~Copyable {}",
       "class C public line 3 <T,N,U> : View,Foo,Sendable @MainActor,available final-or-open\n"},
      {"protocol P<Element>: AnyObject {}\nactor A {}\nopen class O {}",
       "protocol P internal line 1 : AnyObject\nactor A internal line 2\nclass O open line 3 final-or-open\n"},
      {"#if DEBUG\nstruct Debug {}\n#else\nstruct Release {}\n#endif",
       "struct Debug internal line 2\nstruct Release internal line 4\n"},
      {"@MainActor\n#if os(macOS)\n@available(macOS 14, *)\n#endif\nstruct S {}",
       "struct S internal line 5 @MainActor\n"},
      {"let x = 1\nfunc f() { struct Hidden {} }\n#Preview(\"x\") { struct AlsoHidden {} }\nif flag { struct Shown {} "
       "}",
       "struct Shown internal line 4\n"},
      {"struct A {\n  struct B {\n    class C {}\n  }\n  enum D {}\n}",
       "struct A internal line 1\nstruct A.B in A internal line 2\nclass A.B.C in A.B internal line 3\n"
       "enum A.D in A internal line 5\n"},
      {"struct Open {\n  struct Unclosed {\n    var a: Int\n",
       "struct Open internal line 1\nstruct Open.Unclosed in Open internal line 2\n  var a: Int internal\n"},
  };
  for (FactsCase const& c : cases) expectFacts("Sources/App/File.swift", c);
}

TEST(FactsVisitor, RecordsStoredPropertiesOnly) {
  FactsCase const cases[] = {
      {"struct S {\n  var a, b: Int\n  var x: Int { 5 }\n  var y: Int = 0 { didSet {} }\n  static var shared = Foo()\n"
       "  lazy var z = 1\n  let (p, q) = (1, 2)\n  var _ = 3\n  var g: Int { get { 1 } set {} }\n  var a: String\n}",
       "struct S internal line 1\n  var a: Int internal\n  var b: Int internal\n  var y: Int = internal\n"
       "  var z: - = lazy internal\n"},
      {"struct S {\n  var a = 1, b: Int, c = \"x\", d: String\n}",
       "struct S internal line 1\n  var a: Int = internal\n  var b: Int internal\n  var c: String = internal\n"
       "  var d: String internal\n"},
      {"struct S {\n  var handler = make { $0 }\n  var watched = 0 {\n    willSet { }\n  }\n}",
       "struct S internal line 1\n  var handler: - = internal\n  var watched: - = internal\n"},
      {"public struct S {\n  public private(set) var title: String\n  private(set) var other: String\n"
       "  fileprivate let f: Int\n}",
       "struct S public line 1\n  var title: String public\n  var other: String internal\n  let f: Int fileprivate\n"},
      {"extension S {\n  var inExtension: Int { 1 }\n}\nclass K {\n  class var shared: K { K() }\n  final var k = 0\n}",
       "class K internal line 4\n  var k: - = internal\nextension S\n"},
  };
  for (FactsCase const& c : cases) expectFacts("S.swift", c);
}

TEST(FactsVisitor, ReadsPropertyWrappers) {
  FactsCase const cases[] = {
      {"struct V {\n  @MainActor @State private var count = 0\n  @Environment(Model.self) var model\n"
       "  @Environment(\\.dismiss) var dismiss\n  @SwiftUI.Environment(App.Model.self) var nested\n"
       "  @Environment(Box<Int>.self) var generic\n  @Binding var b: Bool\n  @State() var empty: Int\n"
       "  @objc @IBOutlet weak var outlet: NSView!\n  @available(*, deprecated) @AppStorage(\"k\") var stored = 1\n}",
       "struct V internal line 1\n  var count: - = private @State\n  var model: - internal @Environment(...) env "
       "Model\n"
       "  var dismiss: - internal @Environment(...)\n  var nested: - internal @Environment(...) env App.Model\n"
       "  var generic: - internal @Environment(...)\n  var b: Bool internal @Binding\n"
       "  var empty: Int internal @State(...)\n  var outlet: NSView? internal\n  var stored: - = internal "
       "@AppStorage(...)\n"},
      {"struct V {\n  #if DEBUG\n  @State var a = 1\n  #endif\n  @ViewBuilder\n  #if os(macOS)\n  @State\n  #endif\n"
       "  var b: Int\n}",
       "struct V internal line 1\n  var a: - = internal @State\n  var b: Int internal\n"},
  };
  for (FactsCase const& c : cases) expectFacts("V.swift", c);
}

TEST(FactsVisitor, ReadsInitializersAndCases) {
  FactsCase const cases[] = {
      {"struct S {\n  init?(_ value: Int) throws {}\n  public init!(a b: Int = 1, c: String..., _: Double) async {}\n"
       "  private init(f: @escaping () -> Void) rethrows {}\n}",
       "struct S internal line 1\n  init(_ value: Int) failable throws internal line 2\n"
       "  init(a b: Int =,c c: String...,_ _: Double) failable async public line 3\n"
       "  init(f f: ()->()) throws private line 4\n"},
      {"enum E: String {\n  case pair(Int, label: String), plain\n  case x(_ first: Int, second y: Bool = true)\n"
       "  indirect case tree([E], Dictionary<String, Int>)\n  case a = \"a\", b\n}",
       "enum E internal line 1 : String\n  case pair(_ value0: Int,label label: String)\n  case plain\n"
       "  case x(_ first: Int,second second: Bool =)\n  case tree(_ value0: [E],_ value1: [String:Int])\n  case a\n  "
       "case b\n"},
      {"extension E {\n  case notHere\n  init() {}\n}\nfunc f() {}\ninit() {}",
       "extension E\n  init() internal line 3 ext\n"},
      {"struct S {\n  typealias ID = Swift.Int\n  typealias Pair<T> = (T, T)\n}\ntypealias Handler = (String) -> Void",
       "struct S internal line 1\ntypealias ID = Int\ntypealias Handler = (String)->()\n"},
  };
  for (FactsCase const& c : cases) expectFacts("S.swift", c);
}

constexpr std::string_view fixtures = R"swift(enum QuorbelFixtures {
  static let user: User = .init()
  static let bad = User()
  static func make(count: Int) -> User { .init() }
  static func view() -> some View { Text("") }
  static let a: User = .init(), b: User = .init()
  public static var title: String { "t" }
  static let shape: some Shape = Circle()
  static func generic<T>() -> T { fatalError() }
  static func nothing() {}
  static func loader() async throws -> Loader { Loader() }
  fileprivate static func theme() -> Theme { Theme() }
  func notStatic() -> User { .init() }
  let instance: User
  init() {}
  case one
  struct Nested { static let n: Int = 1; var v: Int }
}
extension QuorbelFixtures {
  static var later: Int? { nil }
}
extension Other.QuorbelFixtures {
  static let ignored: Int = 0
}
)swift";

TEST(FactsVisitor, TakesStaticMembersOfTheFixturesTypeAsSamples) {
  std::string const path = "Sources/App/QuorbelFixtures.swift";
  auto at = [&](int line) { return path + ":" + std::to_string(line); };
  std::string const expected =
      "enum QuorbelFixtures internal line 1\n  case one\n"
      "struct QuorbelFixtures.Nested in QuorbelFixtures internal line 17\n  var v: Int internal\n"
      "extension QuorbelFixtures\nextension Other.QuorbelFixtures\n"
      "sample user: User line 2 internal\nsample b: User line 6 internal\nsample a: User line 6 internal\n"
      "sample title: String line 7 public\nsample theme(): Theme line 12 fileprivate\nsample later: Int? line 20 "
      "internal\n"
      "! fixture QuorbelFixtures.bad at " +
      at(3) +
      " has no type annotation and is ignored; write `static let bad: <Type>`\n"
      "! QuorbelFixtures.make(...) at " +
      at(4) +
      " takes parameters and is not a sample\n"
      "! fixture QuorbelFixtures.view() at " +
      at(5) +
      " returns `some`; name its type\n"
      "! fixture QuorbelFixtures.shape at " +
      at(8) +
      " is `some` typed and is ignored; name its type\n"
      "! QuorbelFixtures.generic() at " +
      at(9) +
      " has no usable return type and is ignored\n"
      "! QuorbelFixtures.nothing() at " +
      at(10) +
      " has no usable return type and is ignored\n"
      "! fixture QuorbelFixtures.loader() at " +
      at(11) + " is async or throws and is ignored\n";
  EXPECT_EQ(describe(FileFacts::collect(path, std::string(fixtures))), expected);

  // Elsewhere, or nested, the same type is an ordinary one.
  FileFacts elsewhere = FileFacts::collect("Sources/App/Fixtures.swift", std::string(fixtures));
  EXPECT_TRUE(elsewhere.fixtures.empty());
  EXPECT_TRUE(elsewhere.diagnostics.empty());
  ASSERT_FALSE(elsewhere.types.empty());
  EXPECT_EQ(elsewhere.types[0].stored.size(), 1u);
  EXPECT_EQ(elsewhere.types[0].inits.size(), 1u);
  FileFacts nested = FileFacts::collect(path, "struct Box {\n  enum QuorbelFixtures { static let x: Int = 1 }\n}");
  EXPECT_TRUE(nested.fixtures.empty());
  EXPECT_EQ(FileFacts::collect("quorbelfixtures.swift", std::string(fixtures)).fixtures.size(), 0u);
}

TEST(FactsVisitor, RecoversAndRecordsTheNextDeclaration) {
  FactsCase const cases[] = {
      {"}\nstruct A {}\n}}\nstruct B {}", "struct A internal line 2\nstruct B internal line 4\n"},
      {"struct A {\n  var a: Int\n  ) ] 42 \"x\" +- garbage\n  var b: Int\n}\n%%% struct C {}",
       "struct A internal line 1\n  var a: Int internal\n  var b: Int internal\nstruct C internal line 6\n"},
      // An unclosed parameter list runs to the end of its block.
      {"struct A {\n  init(x: Int\n  var y: Int\n}\nstruct B {}",
       "struct A internal line 1\n  init(x x: Int) internal line 2\nstruct B internal line 5\n"},
      {"struct {}\nenum E { case }\nvar\nstruct Named {}", "enum E internal line 2\nstruct Named internal line 4\n"},
  };
  for (FactsCase const& c : cases) expectFacts("R.swift", c);
}

TEST(FactsVisitor, EveryPrefixOfTheFixturesFileKeepsLinesInTheFile) {
  std::string const path = "QuorbelFixtures.swift";
  for (std::size_t length = 0; length <= fixtures.size(); ++length) {
    std::string text(fixtures.substr(0, length));
    auto source = parse(text);
    FactsVisitor visitor(path, *source);
    walk(source->declarations(), visitor);
    ASSERT_TRUE(visitor.frames().empty()) << length;
    std::size_t lines = source->lineOf(text.size());
    FileFacts const& facts = visitor.facts();
    for (TypeDecl const& t : facts.types) ASSERT_LE(t.line, lines) << length;
    for (FixtureMember const& f : facts.fixtures) ASSERT_TRUE(f.line >= 1 && f.line <= lines) << length;
  }
}

TEST(FactsVisitor, CollectsIdentifierNames) {
  FileFacts facts =
      FileFacts::collect("A.swift",
                         "struct A: View {\n  var body: some View { Text(\"\\(name)\").map { $0 + `class` } }\n}\n"
                         "extension B { func f() { helper(x) } }\nlet top = 1 // comment word\n");
  EXPECT_EQ(facts.identifiers, (SortedNames{"A", "View", "body", "some", "Text", "name", "map", "`class`", "B", "f",
                                            "helper", "x", "top"}));
  ASSERT_EQ(facts.types.size(), 1u);
  EXPECT_EQ(facts.types[0].referenced, (SortedNames{"body", "some", "View", "Text", "name", "map", "`class`"}));
  ASSERT_EQ(facts.extensions.size(), 1u);
  EXPECT_EQ(facts.extensions[0].referenced, (SortedNames{"f", "helper", "x"}));
}

TEST(FactsVisitor, CountsLinesAcrossLineEndings) {
  for (std::string_view lineEnd : {"\n", "\r", "\r\n"}) {
    std::string text;
    for (std::string_view line : {"// header", "@MainActor", "struct S {", "  /* two", "  lines */ init() {}", "}"})
      text += std::string(line) + std::string(lineEnd);
    FileFacts facts = FileFacts::collect("S.swift", text);
    ASSERT_EQ(facts.types.size(), 1u);
    EXPECT_EQ(facts.types[0].line, 3u);
    ASSERT_EQ(facts.types[0].inits.size(), 1u);
    EXPECT_EQ(facts.types[0].inits[0].line, 5u);
  }
}

TEST(FactsVisitor, LeavesNoFrameOpenAfterAWalk) {
  for (std::string text : {"struct A { extension B {", "}}}} struct A { struct B {} ", "extension { struct C {"}) {
    auto source = parse(text);
    FactsVisitor visitor("X.swift", *source);
    walk(source->declarations(), visitor);
    EXPECT_TRUE(visitor.frames().empty()) << text;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
