#include "discover/synthesis/synthesis_context.hpp"

namespace quorbelui::discover {

std::string deletingLastPathComponent(std::string const& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  std::size_t slash = trimmed.rfind('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  std::size_t end = slash;
  while (end > 1 && trimmed[end - 1] == '/') --end;
  return trimmed.substr(0, end);
}

}  // namespace quorbelui::discover
