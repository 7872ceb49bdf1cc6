#pragma once
// The environment of a process as a table, and the file test that decides
// whether a path may be started as a program.

#include <map>
#include <string>

namespace quorbelui::web {

using EnvironmentTable = std::map<std::string, std::string>;

// This process's environment; an entry without "=" is left out.
EnvironmentTable currentProcessEnvironment();

// The table without the credential variables (QUORBELUI_WEB_CRED_...), which
// no child process is given.
EnvironmentTable withoutCredentialVariables(EnvironmentTable environment);

// Whether the path names an existing regular file that this process may execute.
bool isExecutableFile(const std::string& path);

}  // namespace quorbelui::web
