#include "platform/accessibility/session/session_state.hpp"

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/file_lock.hpp"
#include "platform/foundation/json_members.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::platform::accessibility {

namespace {

constexpr foundation::JsonKeys kSessionKeys{"frontmostPid", "nextWindowNumber"};
constexpr std::size_t kSessionFileLimit = 4096;

SessionState readState(const std::filesystem::path& file) {
  try {
    std::string text = foundation::readFile(file, kSessionFileLimit);
    foundation::JsonDocument document = foundation::parseJson(text);
    foundation::JsonPath path;
    foundation::JsonMembers<kSessionKeys> m(document.root(), path);
    SessionState state;
    state.frontmostPid = m.readOptional("frontmostPid", foundation::readInt64);
    state.nextWindowNumber = std::max<std::int64_t>(1, m.read("nextWindowNumber", foundation::readInt64));
    return state;
  } catch (const Error&) {
    return {};
  }
}

std::string writeState(const SessionState& state) {
  foundation::JsonWriter out(foundation::JsonStyle::pretty);
  out.beginObject();
  foundation::writeOptionalMember(out, "frontmostPid", state.frontmostPid);
  out.key("nextWindowNumber");
  out.integer(state.nextWindowNumber);
  out.endObject();
  out.endDocument();
  return out.take();
}

}  // namespace

SessionState SessionFile::read() const { return readState(folder_ / "session.json"); }

template <class Change>
SessionState SessionFile::update(Change change) {
  foundation::ExclusiveFileLock lock(folder_ / lockFileName, 0600);
  SessionState state = readState(folder_ / "session.json");
  SessionState before = state;
  change(state);
  if (!(state == before)) foundation::writeFileAtomically(folder_ / "session.json", writeState(state), 0600);
  return before;
}

std::int64_t SessionFile::drawNumber() {
  return update([](SessionState& state) { ++state.nextWindowNumber; }).nextWindowNumber;
}

void SessionFile::setFrontmost(std::int64_t pid) {
  update([pid](SessionState& state) { state.frontmostPid = pid; });
}

void SessionFile::resign(std::int64_t pid) {
  update([pid](SessionState& state) {
    if (state.frontmostPid == pid) state.frontmostPid.reset();
  });
}

}  // namespace quorbelui::platform::accessibility
