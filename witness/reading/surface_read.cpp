#include "witness/reading/surface_read.hpp"

#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui::witness {

void writeJson(foundation::JsonWriter& out, const SurfaceTree& entry) {
  out.beginObject();
  if (entry.error) {
    out.key("error");
    out.string(*entry.error);
  }
  out.key("surface");
  out.string(entry.surface);
  if (entry.title) {
    out.key("title");
    out.string(*entry.title);
  }
  if (entry.tree) {
    out.key("tree");
    quorbelui::writeJson(out, *entry.tree);
  }
  out.endObject();
}

}  // namespace quorbelui::witness
