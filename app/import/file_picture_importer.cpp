#include "file_picture_importer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fit_picture.h"
#include "gif_encoder.h"
#include "image_decoders.h"

namespace kestrava {
namespace {

// No picture worth a monster's box is larger; a bigger file is refused, and
// no more than this is ever read, whatever size the file claims (a file of
// /proc says 0) or grows to while it is read.
constexpr size_t kMostBytes = kMaxPictureBytes;

// Only a regular file is read: a pipe or a device is refused before a byte
// is read from it, and opening does not wait for a pipe's writer.
Result<std::string> readWhole(const std::filesystem::path& file) {
    using Bytes = Result<std::string>;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Bytes::fail(file.string() + " cannot be opened");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return Bytes::fail(file.string() + " is not a file");
    if (static_cast<unsigned long long>(info.st_size) > kMostBytes) return Bytes::fail(file.string() + " is too large for a picture");
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Bytes::fail(file.string() + " cannot be read");
        if (n == 0) break;
        if (bytes.size() + static_cast<size_t>(n) > kMostBytes) return Bytes::fail(file.string() + " is too large for a picture");
        bytes.append(chunk, static_cast<size_t>(n));
    }
    return Bytes::ok(std::move(bytes));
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
