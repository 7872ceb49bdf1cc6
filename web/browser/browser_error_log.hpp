#pragma once
// The file in a profile folder that takes a launched browser's standard error,
// so that a browser that dies at launch can say why in the launch error.

#include <filesystem>
#include <string>

namespace quorbelui::web {

// Creates (or empties) the log in the profile folder and gives a descriptor
// writing to it, which the caller closes once the browser holds its own copy.
int openBrowserErrorLog(const std::filesystem::path& profileDirectory);

// The log's last line that holds more than white space, trimmed and cut to 300
// bytes; empty when there is none or the log cannot be read.
std::string lastBrowserErrorLine(const std::filesystem::path& profileDirectory);

}  // namespace quorbelui::web
