#include "web/snapshot/key_listeners.hpp"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "web/devtools/web_browser_error.hpp"
#include "web/snapshot/snapshot_readers.hpp"

namespace quorbelui::web::KeyListeners {
namespace {

bool isKeyEvent(const std::string& type) { return type == "keydown" || type == "keyup" || type == "keypress"; }

bool isPanEvent(const std::string& type) {
  return type == "wheel" || type == "mousewheel" || type == "mousedown" || type == "pointerdown" ||
         type == "touchstart";
}

bool isFocusEvent(const std::string& type) {
  return type == "focus" || type == "blur" || type == "focusin" || type == "focusout";
}

// The backend ids of the listed nodes with a listener of an event the predicate takes, ascending and each once.
std::vector<std::int64_t> listeningNodes(const CDPValue::Object& answer, bool (*isEvent)(const std::string&)) {
  std::vector<std::int64_t> nodes;
  const CDPValue::Array* listeners = arrayMemberOf(answer, "listeners");
  if (!listeners) return nodes;
  for (const CDPValue& each : *listeners) {
    const CDPValue::Object* listener = each.get<CDPValue::Object>();
    const CDPValue* type = listener ? memberOf(*listener, "type") : nullptr;
    const std::string* name = type ? type->get<std::string>() : nullptr;
    if (!name || !isEvent(*name)) continue;
    std::optional<double> node = numericValue(memberOf(*listener, "backendNodeId"));
    if (std::optional<std::int64_t> id = node ? integralValue(*node) : std::nullopt) nodes.push_back(*id);
  }
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  return nodes;
}

// The ids as a set, less the document's own.
std::unordered_set<std::int64_t> ofElements(const std::vector<std::int64_t>& nodes, std::int64_t document) {
  std::unordered_set<std::int64_t> listening(nodes.begin(), nodes.end());
  listening.erase(document);
  return listening;
}

// The backend id of the first node of the first document: the document itself.
std::optional<std::int64_t> documentNode(const CDPValue::Array& documents) {
  const CDPValue::Object* first = documents.empty() ? nullptr : documents[0].get<CDPValue::Object>();
  const CDPValue* nodes = first ? memberOf(*first, "nodes") : nullptr;
  const CDPValue::Object* table = nodes ? nodes->get<CDPValue::Object>() : nullptr;
  const CDPValue::Array* ids = table ? arrayMemberOf(*table, "backendNodeId") : nullptr;
  if (!ids || ids->empty()) return std::nullopt;
  std::optional<double> id = numericValue(&(*ids)[0]);
  return id ? integralValue(*id) : std::nullopt;
}

std::optional<std::string> objectID(const CDPValue::Object& resolved) {
  const CDPValue* object = memberOf(resolved, "object");
  const CDPValue* id = object ? object->member("objectId") : nullptr;
  const std::string* text = id ? id->get<std::string>() : nullptr;
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// The listeners of the whole subtree of the document node, or nothing when the browser refuses.
std::optional<CDPValue::Object> subtreeListeners(std::int64_t document, const WebInlineGeometry::Budget& budget,
                                                 WebInlineGeometry::CommandSender& sender) {
  std::optional<std::string> object;
  std::optional<CDPValue::Object> answer;
  try {
    object = objectID(sender.send("DOM.resolveNode", {{"backendNodeId", document}}, budget.requestTimeout(), {}));
    if (!object) return std::nullopt;
    answer = sender.send("DOMDebugger.getEventListeners",
                         {{"objectId", *object}, {"depth", std::int64_t{-1}}, {"pierce", true}},
                         budget.requestTimeout(), {});
  } catch (const WebBrowserError& error) {
    if (!error.isRefusal()) throw;
  }
  // The document's script object is the page's to keep; this capture's handle on it is let go.
  if (object) try {
      sender.send("Runtime.releaseObject", {{"objectId", *object}}, budget.requestTimeout(), {});
    } catch (const WebBrowserError& error) {
      if (!error.isRefusal()) throw;
    }
  return answer;
}

// The document's nodes among the listening ones, in its node order.
CDPValue::Array listenersOf(const CDPValue::Object& document, const std::unordered_set<std::int64_t>& listening) {
  CDPValue::Array found;
  const CDPValue* nodes = memberOf(document, "nodes");
  const CDPValue::Object* table = nodes ? nodes->get<CDPValue::Object>() : nullptr;
  const CDPValue::Array* ids = table ? arrayMemberOf(*table, "backendNodeId") : nullptr;
  if (!ids) return found;
  for (const CDPValue& each : *ids) {
    std::optional<double> number = numericValue(&each);
    std::optional<std::int64_t> id = number ? integralValue(*number) : std::nullopt;
    if (id && listening.count(*id)) found.emplace_back(*id);
  }
  return found;
}

}  // namespace

std::vector<std::int64_t> keyListenerNodes(const CDPValue::Object& answer) {
  return listeningNodes(answer, isKeyEvent);
}

std::vector<std::int64_t> panListenerNodes(const CDPValue::Object& answer) {
  return listeningNodes(answer, isPanEvent);
}

std::vector<std::int64_t> focusListenerNodes(const CDPValue::Object& answer) {
  return listeningNodes(answer, isFocusEvent);
}

CDPValue::Object measure(CDPValue::Object snapshot, const WebInlineGeometry::Budget& budget,
                         WebInlineGeometry::CommandSender& sender) {
  const auto found = snapshot.find("documents");
  CDPValue::Array* documents = found == snapshot.end() ? nullptr : found->second.get<CDPValue::Array>();
  std::optional<std::int64_t> document = documents ? documentNode(*documents) : std::nullopt;
  if (!document) return snapshot;
  std::optional<CDPValue::Object> answer = subtreeListeners(*document, budget, sender);
  if (!answer) return snapshot;
  // The document's own listeners are page-wide, not a widget's.
  const std::unordered_set<std::int64_t> keys = ofElements(keyListenerNodes(*answer), *document);
  const std::unordered_set<std::int64_t> pans = ofElements(panListenerNodes(*answer), *document);
  const std::unordered_set<std::int64_t> focus = ofElements(focusListenerNodes(*answer), *document);
  for (CDPValue& each : *documents)
    if (CDPValue::Object* object = each.get<CDPValue::Object>()) {
      object->insert_or_assign(std::string(member), listenersOf(*object, keys));
      object->insert_or_assign(std::string(panMember), listenersOf(*object, pans));
      object->insert_or_assign(std::string(focusMember), listenersOf(*object, focus));
    }
  return snapshot;
}

}  // namespace quorbelui::web::KeyListeners
