// Loading pictures: GIF files decoded with giflib.
#pragma once

#include <string>
#include <string_view>

#include "media/picture.h"
#include "state/result.h"

namespace kestrava {

class GameFolder;

// Decodes the first image of a GIF into a picture of that source.
Result<Picture> decodeGif(std::string_view bytes, std::string source);

// The bytes of a picture file by its path in the game folder: only a regular
// file, and never more of it than a picture may hold (picture_limits.h).
Result<std::string> readPictureFile(const GameFolder& folder, std::string_view path);

// Loads a picture by its path in the game folder; a missing or broken file
// is a failure the caller sees.
Result<Picture> loadPicture(const GameFolder& folder, std::string_view path);

}  // namespace kestrava
