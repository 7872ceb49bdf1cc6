#pragma once
// The documents a command prints: JSON with the system's writer, or the short
// human summary of a quorbel.

#include <optional>
#include <string>

#include "kernel/lint/quorbel.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli::QuorbelOutput {

// The document text of a value that has a JSON form: sorted keys, unescaped
// slashes, indented when pretty, one final line feed. Throws what the writer
// throws (a non-finite number, for one).
std::string json(foundation::Json value, bool pretty);

template <class Value>
  requires requires(const Value& value) { toJson(value); }
std::string json(const Value& value, bool pretty) {
  return json(toJson(value), pretty);
}

// The short summary; control characters in its texts are written as "\u001b"
// style escapes, so that a tree cannot drive the terminal that shows it.
std::string humanReadable(const Quorbel& quorbel);

// The extra lines of the summary; other printers use them too.
std::optional<std::string> paintUnverifiedNote(const Quorbel& quorbel);
std::optional<std::string> notJudgedNote(const Quorbel& quorbel);

}  // namespace quorbelui::cli::QuorbelOutput
