#pragma once
// What a server hands to the build that replaces it: the session, the request
// line that triggered the swap and the input read after it.

#include <map>
#include <optional>
#include <string>

#include "server/mcp/mcp_session.hpp"
#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

struct MCPResumeState {
  MCPSessionSnapshot session;  // swaps already counts the swap in progress
  std::string request;         // without its line feed
  std::string buffered;

  friend bool operator==(const MCPResumeState&, const MCPResumeState&) = default;
};

// The byte fields as padded standard Base64.
void writeJson(foundation::JsonWriter& out, const MCPResumeState& state);
MCPResumeState mcpResumeStateFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

// Hands a session to the process that replaces this one, through a private
// file whose path travels in the environment.
struct MCPResume {
  static constexpr std::string_view environmentKey = "QUORBELUI_MCP_RESUME";

  class Failure : public Error {
   public:
    enum class Case { directory, write };
    static Failure directory(const std::string& message) { return Failure(Case::directory, message); }
    static Failure write(const std::string& message) { return Failure(Case::write, message); }
    Case errorCase() const { return case_; }
    const std::string& message() const { return message_; }
    // The case name and the quoted message: write("…").
    std::string text() const;

   private:
    Failure(Case c, const std::string& message);
    Case case_;
    std::string message_;
  };

  // "<temporary folder>/quorbelui-mcp-resume-<uid>", made 0700 when missing;
  // an existing one must be a folder of this user closed to others.
  static std::string privateDirectory();
  // Writes the state to a new private file there and reads it back; returns
  // the file's path. Throws Failure, leaving no file behind.
  static std::string stage(const MCPResumeState& state);
  // The state named by the environment's variable, which leaves this
  // process's environment at once; the file is deleted. An unreadable file
  // gives a notice on standard error and none.
  static std::optional<MCPResumeState> take(const std::map<std::string, std::string>& environment);
  // A private regular file of this user, read and decoded; throws otherwise.
  static MCPResumeState read(const std::string& path);
};

}  // namespace quorbelui::cli
