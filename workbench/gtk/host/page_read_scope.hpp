#pragma once
// What the page may load: files inside its own folder and nothing else. The
// view enforces it with a content filter that blocks every load and then
// exempts the page folder's file URIs.

#include <filesystem>
#include <string>

namespace quorbelui::workbench {

// The file URI of a local path, percent-encoded as the view names it.
std::string fileURIOf(const std::filesystem::path& path);

// The content filter's rules (JSON) for a page folder: block all loads, then
// ignore that rule for URIs that begin with the folder's file URI and "/".
std::string pageReadScopeRules(const std::filesystem::path& pageFolder);

}  // namespace quorbelui::workbench
