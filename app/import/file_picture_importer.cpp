#include "file_picture_importer.h"

#include <fstream>
#include <sstream>

#include "fit_picture.h"
#include "gif_encoder.h"
#include "image_decoders.h"

namespace kestrava {
namespace {

// No picture worth a monster's box is larger; a bigger file is refused before
// it is read into memory.
constexpr std::uintmax_t kMostBytes = 256u << 20;

Result<std::string> readWhole(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return Result<std::string>::fail(file.string() + " is not a file");
    if (std::filesystem::file_size(file, error) > kMostBytes) return Result<std::string>::fail(file.string() + " is too large for a picture");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in || in.bad()) return Result<std::string>::fail(file.string() + " cannot be read");
    return Result<std::string>::ok(bytes.str());
}

}  // namespace

Result<std::string> FilePictureImporter::monsterGif(const std::filesystem::path& file, int side) const {
    auto bytes = readWhole(file);
    if (!bytes) return Result<std::string>::fail(bytes.error());
    auto picture = import::decodeImage(bytes.value());
    if (!picture) return Result<std::string>::fail(file.string() + ": " + picture.error());
    return import::encodeGif(import::fitInto(picture.value(), side));
}

}  // namespace kestrava
