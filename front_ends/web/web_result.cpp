#include "front_ends/web/web_result.hpp"

namespace quorbelui::cli {

void writeJson(foundation::JsonWriter& out, const WebSessionList& list) { foundation::writeJsonList(out, list.sessions); }

}  // namespace quorbelui::cli
