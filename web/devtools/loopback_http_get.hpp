#pragma once
// One HTTP GET to a DevTools server on this machine, for its small JSON
// replies: the whole exchange within a deadline, the body capped.

#include <chrono>
#include <cstddef>
#include <string>

namespace quorbelui::web {

struct HttpGetRequest {
  // "http" or "https"; https verifies the server's certificate and name.
  std::string scheme;
  // Without brackets for an IPv6 literal.
  std::string host;
  // Empty for the scheme's default.
  std::string port;
  // Path and query.
  std::string target;
  std::chrono::steady_clock::duration timeout;
  std::size_t largestBody;
};

struct HttpGetReply {
  int status = 0;
  std::string body;
};

// Fails with a std::system_error that names the transfer's failure (refused,
// timed out, a body over the cap, a rejected certificate).
HttpGetReply httpGet(const HttpGetRequest& request);

}  // namespace quorbelui::web
