// The game's icon for the desktop, in the sizes of the hicolor icon theme and
// as a scalable picture.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "image.h"

namespace mediagen {

// The icon files, relative to the share folder:
// icons/hicolor/<n>x<n>/apps/<id>.png and icons/hicolor/scalable/apps/<id>.svg.
struct IconFile {
    std::string path;
    std::string bytes;
};
std::vector<IconFile> iconFiles(const std::string& appId);
// Reads the icon files under `share` back; returns what is wrong with them.
std::vector<std::string> checkIcons(const std::filesystem::path& share, const std::string& appId);

}  // namespace mediagen
