#pragma once
// The shared credentials file: dotenv-style KEY=value lines read for the
// credential variables that the environment lacks. Only the last definition
// of a key counts; nothing is expanded, escaped or continued.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::web {

// The value of the variable's last defining line in the text, which may be
// empty; none when no line defines it. Lines end at LF, VT, FF, CR, CR LF,
// NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR; an "export " prefix counts;
// a value enclosed in a pair of equal quotes loses them.
std::optional<std::string> lastDefinition(std::string_view text, std::string_view variable);

// lastDefinition read from the file. A file that is not a regular file owned
// by this user and closed to writes by group and others, that cannot be
// read, holds more than 4,000,000 bytes or is not UTF-8 defines nothing.
std::optional<std::string> sharedFileValue(const std::filesystem::path& file, std::string_view variable);

}  // namespace quorbelui::web
