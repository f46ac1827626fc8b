// The picture importer of the faces: reads a PNG, JPEG, GIF or BMP file,
// fits it into the monster's box and writes it as a GIF.
#pragma once

#include "media/picture_import.h"

namespace kestrava {

class FilePictureImporter : public PictureImporter {
public:
    Result<std::string> monsterGif(const std::filesystem::path& file, int side) const override;
};

}  // namespace kestrava
