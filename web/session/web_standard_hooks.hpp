#pragma once
// The hooks a session runs with outside tests: the process's web time-out
// scale, URLs redacted of the session's secrets, the settle wait and the
// snapshot's hit-test parameters.

#include "web/session/web_session.hpp"

namespace quorbelui::web {

WebSessionHooks standardWebSessionHooks();

}  // namespace quorbelui::web
