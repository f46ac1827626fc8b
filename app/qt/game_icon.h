// The game's icon for its windows, from the PNG files the build drew in every
// size, found beside the data as the install puts them (<data>/../icons).
#pragma once

#include <QIcon>
#include <filesystem>

namespace kestrava {

// An icon that reads a size's file only when that size is first drawn: the
// title's first frame needs none of them, and a desktop that asks for two
// sizes decodes two files, not seven. Null when no file is there.
QIcon gameIcon(const std::filesystem::path& dataDir, const char* appId);

}  // namespace kestrava
