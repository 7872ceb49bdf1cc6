#include "workbench/gtk/host/page_read_scope.hpp"

#include <string_view>

#include <glib.h>

#include "platform/foundation/json_writer.hpp"

namespace quorbelui::workbench {

namespace {

// A content filter's URL filter is a regular expression over ASCII: the
// characters that are operators there are escaped.
std::string literalURLFilter(std::string_view text) {
  constexpr std::string_view kOperators = ".*+?^$()[]{}|\\";
  std::string escaped;
  for (char c : text) {
    if (kOperators.find(c) != std::string_view::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace

std::string fileURIOf(const std::filesystem::path& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (uri == nullptr) return {};
  std::string text(uri);
  g_free(uri);
  return text;
}

std::string pageReadScopeRules(const std::filesystem::path& pageFolder) {
  std::string folderURI = fileURIOf(pageFolder.lexically_normal());
  if (!folderURI.ends_with('/')) folderURI += '/';
  foundation::JsonWriter out;
  out.beginArray();
  out.beginObject();
  out.key("action");
  out.beginObject();
  out.key("type");
  out.string("block");
  out.endObject();
  out.key("trigger");
  out.beginObject();
  out.key("url-filter");
  out.string(".*");
  out.endObject();
  out.endObject();
  out.beginObject();
  out.key("action");
  out.beginObject();
  out.key("type");
  out.string("ignore-previous-rules");
  out.endObject();
  out.key("trigger");
  out.beginObject();
  out.key("url-filter");
  out.string("^" + literalURLFilter(folderURI));
  out.key("url-filter-is-case-sensitive");
  out.boolean(true);
  out.endObject();
  out.endObject();
  out.endArray();
  return out.take();
}

}  // namespace quorbelui::workbench
