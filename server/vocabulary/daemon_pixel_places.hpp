#pragma once
// Where the dispatcher's pixel path writes its captures and keeps its cache,
// and the project the dispatcher serves.

#include <filesystem>
#include <optional>

#include "engine/pixels/pixel_artifact.hpp"

namespace quorbelui::cli {

struct DaemonPixelPlaces {
  // The folder the PNGs are written in; a relative one is taken from the
  // current folder when a capture is written.
  std::filesystem::path artifactRoot{PixelArtifact::directory};
  // The home folder whose .quorbelui/cache/pixels holds the cache; absent,
  // the current user's own.
  std::optional<std::filesystem::path> cacheHome;
  // The project whose declared runners may be started; absent, the one found
  // from the current folder.
  std::optional<std::filesystem::path> projectRoot;
};

}  // namespace quorbelui::cli
