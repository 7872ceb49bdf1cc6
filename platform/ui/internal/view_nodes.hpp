#pragma once
// The nodes behind view descriptions, and the helpers that build views from
// them: each node resolves into the elements of the hosted tree.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/internal/dynamic_element.hpp"
#include "platform/ui/internal/host_core.hpp"
#include "platform/ui/internal/leaf_elements.hpp"
#include "platform/ui/view.hpp"

namespace quorbelui::platform::ui {

// Identity suffix of the content inside a wrapping modifier.
inline constexpr const char* wrapped = "'";

class EmptyNode : public ViewNode {
 public:
  void resolveInto(const ResolveContext&, std::vector<std::unique_ptr<Element>>&) const override {}
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override {
    return resolveSingle(View(std::make_shared<EmptyNode>()), context);
  }
};

class GroupNode : public ViewNode {
 public:
  explicit GroupNode(std::vector<View> children) : children_(std::move(children)) {}
  void resolveInto(const ResolveContext& context, std::vector<std::unique_ptr<Element>>& out) const override {
    for (auto& element : resolveChildren(children_, context)) out.push_back(std::move(element));
  }
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override {
    return resolveSingle(View(std::make_shared<GroupNode>(children_)), context);
  }

 private:
  std::vector<View> children_;
};

class ConditionalNode : public ViewNode {
 public:
  ConditionalNode(bool condition, View then, View otherwise)
      : condition_(condition), then_(std::move(then)), otherwise_(std::move(otherwise)) {}
  void resolveInto(const ResolveContext& context, std::vector<std::unique_ptr<Element>>& out) const override {
    (condition_ ? then_ : otherwise_).node()->resolveInto(context.child(condition_ ? "?1" : "?0"), out);
  }
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override {
    return resolveSingle(condition_ ? then_ : otherwise_, context.child(condition_ ? "?1" : "?0"));
  }

 private:
  bool condition_;
  View then_;
  View otherwise_;
};

// A node that changes the context for its content and adds no element.
class ContextNode : public ViewNode {
 public:
  ContextNode(View content, std::function<ResolveContext(const ResolveContext&)> adjust)
      : content_(std::move(content)), adjust_(std::move(adjust)) {}
  void resolveInto(const ResolveContext& context, std::vector<std::unique_ptr<Element>>& out) const override {
    content_.node()->resolveInto(adjust_(context), out);
  }
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override {
    return resolveSingle(content_, adjust_(context));
  }

 private:
  View content_;
  std::function<ResolveContext(const ResolveContext&)> adjust_;
};

// A node that wraps its content in a layout element and decorates that element.
class WrapperNode : public ViewNode {
 public:
  using Decorate = std::function<void(Element&, const ResolveContext&)>;
  WrapperNode(std::vector<View> content, std::shared_ptr<const Layout> layout, Decorate decorate)
      : content_(std::move(content)), layout_(std::move(layout)), decorate_(std::move(decorate)) {}
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override {
    auto element = std::make_unique<LayoutElement>(context.host, context.identity, context.environment, layout_);
    element->wrapsContent = true;
    for (std::size_t i = 0; i < content_.size(); ++i) {
      element->adopt(resolveSingle(content_[i], context.child(i == 0 ? wrapped : "+" + std::to_string(i))));
    }
    if (decorate_) decorate_(*element, context);
    return element;
  }

 private:
  std::vector<View> content_;
  std::shared_ptr<const Layout> layout_;
  Decorate decorate_;
};

class ContainerNode : public ViewNode {
 public:
  ContainerNode(std::shared_ptr<const Layout> layout, std::vector<View> children)
      : layout_(std::move(layout)), children_(std::move(children)) {}
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override {
    auto element = std::make_unique<LayoutElement>(context.host, context.identity, context.environment, layout_);
    for (auto& child : resolveChildren(children_, context)) element->adopt(std::move(child));
    return element;
  }

 private:
  std::shared_ptr<const Layout> layout_;
  std::vector<View> children_;
};

class LeafNode : public ViewNode {
 public:
  using Make = std::function<std::unique_ptr<Element>(const ResolveContext&)>;
  explicit LeafNode(Make make) : make_(std::move(make)) {}
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override { return make_(context); }

 private:
  Make make_;
};

class DynamicNode : public ViewNode {
 public:
  explicit DynamicNode(std::function<View(ViewContext&)> body) : body_(std::move(body)) {}
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override {
    auto element = std::make_unique<DynamicElement>(context, body_);
    element->evaluate(context.transaction, context.memory);
    return element;
  }

 private:
  std::function<View(ViewContext&)> body_;
};

class GeometryReaderNode : public ViewNode {
 public:
  explicit GeometryReaderNode(std::function<View(const GeometryProxy&)> content) : content_(std::move(content)) {}
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override {
    return std::make_unique<GeometryReaderElement>(context, content_);
  }

 private:
  std::function<View(const GeometryProxy&)> content_;
};

template <typename T>
const T* remembered(const std::unordered_map<std::string, T>* table, const std::string& identity) {
  if (table == nullptr) return nullptr;
  auto found = table->find(identity);
  return found == table->end() ? nullptr : &found->second;
}

// The content inside a layout element that `decorate` adjusts.
View wrap(const View& content, std::shared_ptr<const Layout> layout, WrapperNode::Decorate decorate = nullptr);
// The content inside a pass-through element that `decorate` adjusts.
View decorate(const View& content, WrapperNode::Decorate decorate);
// The content resolved under a changed context, with no element of its own.
View adjust(const View& content, std::function<ResolveContext(const ResolveContext&)> change);
View leaf(LeafNode::Make make);
// A shape filled with `color`, or the foreground style when absent; fills animate.
View shapeView(ShapeKind kind, double radius, std::optional<Color> color);

}  // namespace quorbelui::platform::ui
