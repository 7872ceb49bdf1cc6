#pragma once
// The acceptance run's only way to write a file: a new file directly in the
// output root, created with mode 0600 through the root's descriptor and
// never over anything that exists there (a link included).

#include <filesystem>
#include <string>
#include <string_view>

namespace quorbelui::workbench {

// Throws WorkbenchAcceptance::Failure "refusing to overwrite acceptance
// artifact" when the name is taken, and a cannotWrite FileError for a name
// that is not a plain file name or a write that fails.
void writeArtifactFile(const std::filesystem::path& root, const std::string& name, std::string_view bytes);

}  // namespace quorbelui::workbench
