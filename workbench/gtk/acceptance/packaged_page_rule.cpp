#include "workbench/gtk/acceptance/packaged_page_rule.hpp"

#include <system_error>

#include <glib.h>

#include "workbench/gtk/host/bundle_lookup.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kPageFile = "index.html";
}  // namespace

std::optional<std::string_view> packagedPageProblem(const fs::path& mainBundle, const std::optional<std::string>& pageURI) {
  using namespace packaged_page_texts;
  if (!pageURI || !pageURI->starts_with(kFileScheme) || pageURI->find_first_of("?#") != std::string::npos)
    return notPackagedFileURL;
  gchar* filename = g_filename_from_uri(pageURI->c_str(), nullptr, nullptr);
  if (filename == nullptr) return notPackagedFileURL;
  const fs::path page = fs::path(filename).lexically_normal();
  g_free(filename);

  const fs::path bundle = mainBundle.lexically_normal();
  const std::string resources =
      (bundle / "Contents" / "Resources" / bundle_lookup::pageBundleName).string() + "/";
  if (bundle.extension() != ".app" || page.filename() != kPageFile || !page.string().starts_with(resources))
    return outsideBundle;
  std::error_code error;
  const fs::path resolved = fs::canonical(page, error);
  if (error || resolved != page) return outsideBundle;
  return std::nullopt;
}

}  // namespace quorbelui::workbench
