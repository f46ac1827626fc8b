// Turning a picture file of the player's (PNG, JPEG, GIF or BMP, of any size)
// into a monster picture. The core only asks; decoding and encoding live in a
// library of the faces (app/import), so the core links no image library but
// giflib.
#pragma once

#include <filesystem>
#include <string>

#include "state/result.h"

namespace kestrava {

class PictureImporter {
public:
    virtual ~PictureImporter() = default;
    // The bytes of a GIF of side x side pixels that holds the picture in
    // `file`, scaled to fit keeping its shape, with a transparent margin; or
    // why the file cannot be read as a picture.
    virtual Result<std::string> monsterGif(const std::filesystem::path& file, int side) const = 0;
};

}  // namespace kestrava
