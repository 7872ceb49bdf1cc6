#pragma once
// The identity of what turns views into pixels in this process: the versions
// of the drawing and font libraries and the face files they read. Two
// processes with the same identity draw the same content to the same bytes.

#include <string>

namespace quorbelui::platform::ui {

// "cairo-<version> freetype-<version> <face file>:<size>:<mtime ns> ...";
// a face file that cannot be read is named with ":missing". Read afresh on
// every call, except the library versions, which a process cannot change.
std::string rendererName();

}  // namespace quorbelui::platform::ui
