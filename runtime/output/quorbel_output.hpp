#pragma once
// The documents a command prints: JSON with the system's writer, or the short
// human summary of a quorbel.

#include <optional>
#include <string>

#include "runtime/output/output_sink.hpp"
#include "kernel/lint/quorbel.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli::QuorbelOutput {

inline foundation::JsonStyle jsonStyle(bool pretty) {
  return pretty ? foundation::JsonStyle::pretty : foundation::JsonStyle::compact;
}

// The document text of a value that has a JSON form: sorted keys, unescaped
// slashes, indented when pretty, one final line feed. Throws what the writer
// throws (a non-finite number, for one).
template <class Value>
std::string json(const Value& value, bool pretty) {
  return foundation::jsonDocument(value, jsonStyle(pretty));
}

// The same document written to the output channel in chunks as it is
// produced, each through OutputSink::writeOut. A value that cannot be written
// fails before anything is written; what writeOut throws stops the writing
// and leaves this call.
template <class Value>
void writeJson(OutputSink& output, const Value& value, bool pretty) {
  foundation::streamJsonDocument(value, jsonStyle(pretty), [&](std::string_view chunk) { output.writeOut(chunk); });
}

// The short summary; control characters in its texts are written as "\u001b"
// style escapes, so that a tree cannot drive the terminal that shows it.
std::string humanReadable(const Quorbel& quorbel);

// The extra lines of the summary; other printers use them too.
std::optional<std::string> paintUnverifiedNote(const Quorbel& quorbel);
std::optional<std::string> notJudgedNote(const Quorbel& quorbel);

}  // namespace quorbelui::cli::QuorbelOutput
