#include "runtime/output/release_version.hpp"

#include "kernel/tree/schema_version.hpp"

namespace quorbelui::cli::ReleaseVersion {

std::string display() { return std::string(current) + " (schema " + std::string(SchemaVersion::current) + ")"; }

}  // namespace quorbelui::cli::ReleaseVersion
