#include "platform/foundation/json_path.hpp"

#include <vector>

namespace quorbelui::foundation {

std::string JsonPath::text() const {
  std::vector<const JsonPath*> frames;
  for (const JsonPath* frame = this; frame != nullptr && frame->parent_ != nullptr; frame = frame->parent_)
    frames.push_back(frame);
  std::string out;
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
    const JsonPath& frame = **it;
    if (frame.isIndex_) {
      out += "[" + std::to_string(frame.index_) + "]";
    } else {
      if (!out.empty()) out += ".";
      out += frame.key_;
    }
  }
  return out;
}

}  // namespace quorbelui::foundation
