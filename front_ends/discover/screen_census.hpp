#pragma once
// The program's own, parser-free census of the view types a Swift code base
// declares: comments and string literals masked, `struct` and `class`
// declarations found by one regular expression, each classified as a SwiftUI
// view, an AppKit view or an AppKit view controller, and marked covered when
// a file that registers scenarios or subjects names it in code. Every report
// it makes says `heuristic: true`.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli::ScreenCensus {

enum class Kind { swiftUIView, appKitView, appKitViewController };
std::string_view rawValue(Kind kind);
std::optional<Kind> kindFromRawValue(std::string_view raw);

enum class Access { open, public_, package, internal, fileprivate, private_ };
std::string_view rawValue(Access access);
std::optional<Access> accessFromRawValue(std::string_view raw);

// One declaration with an inheritance clause, as found in a masked file.
struct Declaration {
  std::string name;
  bool isClass = false;
  std::vector<std::string> inherited;  // bare names, in source order
  std::string file;
  std::int64_t line = 0;
  bool needsArguments = false;
  Access access = Access::internal;
  // Where the name stands in the masked text.
  std::size_t nameOffset = 0;
  friend bool operator==(const Declaration&, const Declaration&) = default;
};

struct Screen {
  std::string name;
  Kind kind = Kind::swiftUIView;
  std::string file;
  std::int64_t line = 0;
  bool needsArguments = false;
  bool covered = false;
  Access access = Access::internal;
  std::optional<std::string> module;
  friend bool operator==(const Screen&, const Screen&) = default;
};

struct Report {
  std::string root;
  bool heuristic = true;
  std::vector<Screen> screens;
  std::int64_t total = 0;
  std::int64_t covered = 0;
  std::int64_t uncovered = 0;

  // The uncovered screens only, in order; the counts still describe the whole census.
  Report uncoveredOnly() const;
  friend bool operator==(const Report&, const Report&) = default;
};

// A file larger than this is left out, like one that is not UTF-8.
inline constexpr std::uintmax_t kMaxSourceBytes = 16 * 1024 * 1024;

// Comments and string literals replaced by spaces, line feeds kept (also the
// one after a backslash in a literal); a carriage return before a line feed
// is dropped first, so both line endings give the same lines.
std::string masked(std::string_view text);

// The declarations of one masked file; none when the expression exceeds its
// match limits.
std::vector<Declaration> declarations(std::string_view maskedText, const std::string& file);

// Whether a non-generic type with this body (between its braces, masked, so
// that every "}" in it closes a "{" of it) needs arguments to be built.
bool bodyNeedsArguments(std::string_view body);

// The part after the last "Sources" of the path when one follows it before
// the file name; none otherwise.
std::optional<std::string> moduleOf(std::string_view path);

// The census of (path, text) pairs in the order given. Never fails.
Report census(const std::string& root, const std::vector<std::pair<std::string, std::string>>& sources);

// The entries of one folder, or none when it cannot be listed.
using FolderListing =
    std::function<std::optional<std::vector<std::filesystem::directory_entry>>(const std::filesystem::path& folder)>;
std::optional<std::vector<std::filesystem::directory_entry>> listFolder(const std::filesystem::path& folder);

// The census of the .swift files under `root`, hidden items, the folders
// never entered and links to folders left out, and `excluding` (after
// resolving links) too. A folder below the root that cannot be listed is left
// out and the walk goes on. Throws a FileError when the root cannot be listed.
// The report's root is `root` without a separator at its end.
Report scan(const std::filesystem::path& root, const std::optional<std::filesystem::path>& excluding,
            const FolderListing& list = listFolder);

void writeJson(foundation::JsonWriter& out, const Screen& screen);
void writeJson(foundation::JsonWriter& out, const Report& report);
// Every key but a screen's "module" required; other keys ignored.
Report reportFromJson(std::string_view text);

}  // namespace quorbelui::cli::ScreenCensus
