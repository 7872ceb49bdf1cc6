#include "web/snapshot/transformed_quads.hpp"

#include <algorithm>
#include <optional>

#include "platform/foundation/random_id.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/snapshot/snapshot_readers.hpp"

namespace quorbelui::web::TransformedQuads {
namespace {

// Runs in the isolated world: per element, whether its back face is hidden and whether its parent keeps it in a
// 3D scene. A node that is no element (a pseudo-element) is taken as facing the viewer.
constexpr std::string_view kFacingFunction = R"(function(...elements) {
  const style = (element) => getComputedStyle(element);
  return elements.map((element) => {
    if (!(element instanceof Element)) return [false, false];
    const parent = element.parentElement;
    return [style(element).backfaceVisibility === "hidden",
            parent !== null && style(parent).transformStyle === "preserve-3d"];
  });
})";

constexpr std::size_t kQuadNumbers = 8;

// The one quad the browser reports for an element, or null.
CDPValue singleQuad(const CDPValue::Object& answer) {
  const CDPValue::Array* quads = arrayMemberOf(answer, "quads");
  if (!quads || quads->size() != 1) return CDPValue();
  const CDPValue::Array* numbers = (*quads)[0].get<CDPValue::Array>();
  if (!numbers || numbers->size() != kQuadNumbers) return CDPValue();
  for (const CDPValue& number : *numbers)
    if (!numericValue(&number)) return CDPValue();
  return *numbers;
}

CDPCommand quadCommand(std::int64_t backendID) { return {"DOM.getContentQuads", {{"backendNodeId", backendID}}}; }

// The quads of the chunk, all asked for together; when the browser refuses one (an element without a box of its
// own, such as one scaled to nothing), each is asked for again alone.
std::vector<CDPValue> quadsOf(const std::vector<std::int64_t>& chunk, const WebInlineGeometry::Budget& budget,
                              WebInlineGeometry::CommandSender& sender) {
  std::vector<CDPCommand> commands;
  for (std::int64_t backendID : chunk) commands.push_back(quadCommand(backendID));
  std::vector<CDPValue> quads;
  try {
    for (const CDPValue::Object& answer : sender.sendAll(std::move(commands), budget.requestTimeout()))
      quads.push_back(singleQuad(answer));
    return quads;
  } catch (const WebBrowserError& error) {
    if (!error.isRefusal()) throw;
  }
  quads.clear();
  for (std::int64_t backendID : chunk) {
    CDPCommand command = quadCommand(backendID);
    try {
      quads.push_back(singleQuad(sender.send(command.method, command.params, budget.requestTimeout(), {})));
    } catch (const WebBrowserError& error) {
      if (!error.isRefusal()) throw;
      quads.emplace_back();
    }
  }
  return quads;
}

// Per element of the chunk [back face hidden, in a 3D scene], or nothing when the answer is not that.
std::optional<CDPValue::Array> facingsOf(const std::vector<std::int64_t>& chunk, std::int64_t context,
                                         const std::string& group, const WebInlineGeometry::Budget& budget,
                                         WebInlineGeometry::CommandSender& sender) {
  CDPValue::Array arguments;
  for (std::string& id : WebInlineGeometry::resolveChunk(chunk, context, group, budget.requestTimeout(), sender))
    arguments.emplace_back(CDPValue::Object{{"objectId", std::move(id)}});
  std::optional<CDPValue::Array> rows =
      WebInlineGeometry::callInWorld(kFacingFunction, std::move(arguments), context, group, budget, sender);
  if (!rows || rows->size() != chunk.size()) return std::nullopt;
  return rows;
}

bool isFlag(const CDPValue& value) { return value.get<bool>() != nullptr; }

// The entry of one element: {"quad": [...], "backfaceHidden": bool, "inScene": bool}, or null.
CDPValue entry(const CDPValue& quad, const CDPValue& facing) {
  const CDPValue::Array* flags = facing.get<CDPValue::Array>();
  if (quad.isNull() || !flags || flags->size() != 2 || !isFlag((*flags)[0]) || !isFlag((*flags)[1])) return CDPValue();
  return CDPValue::Object{{"quad", quad}, {"backfaceHidden", (*flags)[0]}, {"inScene", (*flags)[1]}};
}

CDPValue::Object measureElements(const DOMSnapshotAssembly::TransformedElements& elements,
                                 const WebInlineGeometry::Budget& budget, WebInlineGeometry::CommandSender& sender) {
  CDPValue::Object collected;
  std::int64_t context = WebInlineGeometry::isolatedContext(elements.frame, budget, sender);
  std::string group = std::string(objectGroupPrefix) + foundation::randomUuid();
  const std::vector<std::int64_t>& all = elements.backendIDs;
  for (std::size_t start = 0; start < all.size(); start += WebInlineGeometry::resolutionChunkSize) {
    std::size_t end = std::min(all.size(), start + WebInlineGeometry::resolutionChunkSize);
    std::vector<std::int64_t> chunk(all.begin() + static_cast<std::ptrdiff_t>(start),
                                    all.begin() + static_cast<std::ptrdiff_t>(end));
    try {
      std::vector<CDPValue> quads = quadsOf(chunk, budget, sender);
      std::optional<CDPValue::Array> facings = facingsOf(chunk, context, group, budget, sender);
      for (std::size_t k = 0; facings && k < chunk.size(); ++k)
        if (CDPValue value = entry(quads[k], (*facings)[k]); !value.isNull())
          collected.insert_or_assign(std::to_string(chunk[k]), std::move(value));
    } catch (const WebBrowserError& error) {
      if (!error.isRefusal()) {
        WebInlineGeometry::releaseGroup(group, sender);
        throw;
      }
    }
  }
  WebInlineGeometry::releaseGroup(group, sender);
  return collected;
}

}  // namespace

CDPValue::Object measure(CDPValue::Object snapshot, const WebInlineGeometry::Budget& budget,
                         WebInlineGeometry::CommandSender& sender) {
  DOMSnapshotAssembly::TransformedElements elements = DOMSnapshotAssembly::transformedElements(snapshot, maxElements);
  if (elements.backendIDs.empty()) return snapshot;
  CDPValue::Object quads;
  try {
    quads = measureElements(elements, budget, sender);
  } catch (const WebBrowserError& error) {
    // No isolated world, or a refused release: the elements keep their boxes.
    if (!error.isRefusal()) throw;
  }
  CDPValue::Array& documents = *snapshot.find("documents")->second.get<CDPValue::Array>();
  documents[0].get<CDPValue::Object>()->insert_or_assign(std::string(member), std::move(quads));
  return snapshot;
}

}  // namespace quorbelui::web::TransformedQuads
