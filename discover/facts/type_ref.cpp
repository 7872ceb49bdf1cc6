#include "discover/facts/type_ref.hpp"

#include <utility>

namespace quorbelui::discover {

struct TypeRef::Node {
  Case kind;
  std::vector<std::string> path;
  std::vector<TypeRef> args;   // arguments, elements or parameters
  std::vector<TypeRef> inner;  // wrapped / key / result first, dictionary value second
  std::string text;
};

namespace {

std::shared_ptr<TypeRef::Node const> const& emptyTupleNode() {
  static auto const node = std::make_shared<TypeRef::Node const>(TypeRef::Node{TypeRef::Case::tuple, {}, {}, {}, {}});
  return node;
}

std::vector<TypeRef> const& noTypes() {
  static std::vector<TypeRef> const none;
  return none;
}

std::vector<std::string> const& noPath() {
  static std::vector<std::string> const none;
  return none;
}

std::string const& noText() {
  static std::string const none;
  return none;
}

TypeRef const& emptyTuple() {
  static TypeRef const tuple;
  return tuple;
}

void appendJoined(std::string& out, std::vector<TypeRef> const& types) {
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (i > 0) out += ',';
    out += types[i].rendered();
  }
}

// A function, `some` or `any` type reads differently once `?` follows it, so it is parenthesised there.
bool needsParenthesesBeforeSuffix(TypeRef const& type) {
  auto kind = type.kind();
  return kind == TypeRef::Case::function || kind == TypeRef::Case::opaque || kind == TypeRef::Case::existential;
}

void render(std::string& out, TypeRef const& type) {
  switch (type.kind()) {
    case TypeRef::Case::named:
      for (std::size_t i = 0; i < type.path().size(); ++i) {
        if (i > 0) out += '.';
        out += type.path()[i];
      }
      if (!type.args().empty()) {
        out += '<';
        appendJoined(out, type.args());
        out += '>';
      }
      return;
    case TypeRef::Case::optional:
      if (needsParenthesesBeforeSuffix(type.wrapped())) {
        out += '(';
        render(out, type.wrapped());
        out += ')';
      } else {
        render(out, type.wrapped());
      }
      out += '?';
      return;
    case TypeRef::Case::array:
      out += '[';
      render(out, type.wrapped());
      out += ']';
      return;
    case TypeRef::Case::dictionary:
      out += '[';
      render(out, type.key());
      out += ':';
      render(out, type.value());
      out += ']';
      return;
    case TypeRef::Case::tuple:
      out += '(';
      appendJoined(out, type.elements());
      out += ')';
      return;
    case TypeRef::Case::function:
      out += '(';
      appendJoined(out, type.params());
      out += ")->";
      render(out, type.result());
      return;
    case TypeRef::Case::opaque: out += "some "; break;
    case TypeRef::Case::existential: out += "any "; break;
    case TypeRef::Case::unsupported: break;
  }
  out += type.text();
}

void collectNames(std::set<std::string>& names, TypeRef const& type) {
  switch (type.kind()) {
    case TypeRef::Case::named: names.insert(type.path().begin(), type.path().end()); break;
    case TypeRef::Case::opaque:
    case TypeRef::Case::existential:
    case TypeRef::Case::unsupported: names.insert(type.text()); return;
    case TypeRef::Case::optional:
    case TypeRef::Case::array:
    case TypeRef::Case::function: collectNames(names, type.wrapped()); break;
    case TypeRef::Case::dictionary:
      collectNames(names, type.key());
      collectNames(names, type.value());
      break;
    case TypeRef::Case::tuple: break;
  }
  for (TypeRef const& arg : type.args()) collectNames(names, arg);
}

}  // namespace

TypeRef::TypeRef() : node_(emptyTupleNode()) {}

TypeRef TypeRef::named(std::vector<std::string> path, std::vector<TypeRef> args) {
  return TypeRef(std::make_shared<Node const>(Node{Case::named, std::move(path), std::move(args), {}, {}}));
}
TypeRef TypeRef::optional(TypeRef wrapped) {
  return TypeRef(std::make_shared<Node const>(Node{Case::optional, {}, {}, {std::move(wrapped)}, {}}));
}
TypeRef TypeRef::array(TypeRef element) {
  return TypeRef(std::make_shared<Node const>(Node{Case::array, {}, {}, {std::move(element)}, {}}));
}
TypeRef TypeRef::dictionary(TypeRef key, TypeRef value) {
  return TypeRef(std::make_shared<Node const>(Node{Case::dictionary, {}, {}, {std::move(key), std::move(value)}, {}}));
}
TypeRef TypeRef::tuple(std::vector<TypeRef> elements) {
  if (elements.empty()) return TypeRef();
  return TypeRef(std::make_shared<Node const>(Node{Case::tuple, {}, std::move(elements), {}, {}}));
}
TypeRef TypeRef::function(std::vector<TypeRef> params, TypeRef result) {
  return TypeRef(std::make_shared<Node const>(Node{Case::function, {}, std::move(params), {std::move(result)}, {}}));
}
TypeRef TypeRef::opaque(std::string text) {
  return TypeRef(std::make_shared<Node const>(Node{Case::opaque, {}, {}, {}, std::move(text)}));
}
TypeRef TypeRef::existential(std::string text) {
  return TypeRef(std::make_shared<Node const>(Node{Case::existential, {}, {}, {}, std::move(text)}));
}
TypeRef TypeRef::unsupported(std::string text) {
  return TypeRef(std::make_shared<Node const>(Node{Case::unsupported, {}, {}, {}, std::move(text)}));
}

TypeRef::Case TypeRef::kind() const { return node_->kind; }
std::vector<std::string> const& TypeRef::path() const { return node_->kind == Case::named ? node_->path : noPath(); }
std::vector<TypeRef> const& TypeRef::args() const { return node_->args.empty() ? noTypes() : node_->args; }
TypeRef const& TypeRef::wrapped() const { return node_->inner.empty() ? emptyTuple() : node_->inner[0]; }
TypeRef const& TypeRef::value() const { return node_->inner.size() < 2 ? emptyTuple() : node_->inner[1]; }
std::string const& TypeRef::text() const { return node_->text.empty() ? noText() : node_->text; }

std::string TypeRef::rendered() const {
  std::string out;
  render(out, *this);
  return out;
}

std::set<std::string> TypeRef::referencedNames() const {
  std::set<std::string> names;
  collectNames(names, *this);
  return names;
}

bool operator==(TypeRef const& a, TypeRef const& b) {
  if (a.node_ == b.node_) return true;
  TypeRef::Node const& x = *a.node_;
  TypeRef::Node const& y = *b.node_;
  return x.kind == y.kind && x.path == y.path && x.args == y.args && x.inner == y.inner && x.text == y.text;
}

}  // namespace quorbelui::discover
