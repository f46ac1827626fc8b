#include "ui/game_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kestrava {

namespace fs = std::filesystem;

GameFolder::GameFolder(fs::path playerDir, fs::path dataDir) : playerDir_(std::move(playerDir)), dataDir_(std::move(dataDir)) {}

fs::path GameFolder::defaultPlayerDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "kestrava";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/kestrava";
    return fs::current_path() / "kestrava";
}

fs::path GameFolder::dataDirBeside(const fs::path& program) {
    std::error_code ec;
    fs::path exe = fs::canonical(program, ec);
    if (ec) exe = fs::absolute(program);
    return exe.parent_path().parent_path() / "share" / "kestrava";
}

Status GameFolder::preparePlayerDir() const {
    std::error_code ec;
    fs::create_directories(playerDir_, ec);
    if (ec) return Status::fail("cannot create " + playerDir_.string() + ": " + ec.message());
    return Status::ok();
}

bool isSafeRelativePath(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t slash = relative.find('/', start);
        if (slash == std::string_view::npos) slash = relative.size();
        std::string_view part = relative.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

std::optional<fs::path> GameFolder::locate(std::string_view relative) const {
    if (!isSafeRelativePath(relative)) return std::nullopt;
    for (const fs::path& base : {playerDir_, dataDir_}) {
        fs::path p = base / fs::path(std::string(relative));
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

Result<std::string> GameFolder::read(std::string_view relative) const {
    auto path = locate(relative);
    if (!path) return Result<std::string>::fail(std::string(relative) + " was not found");
    std::ifstream in(*path, std::ios::binary);
    if (!in) return Result<std::string>::fail(std::string(relative) + " cannot be opened");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return Result<std::string>::fail(std::string(relative) + " cannot be read");
    return Result<std::string>::ok(bytes.str());
}

Status GameFolder::write(std::string_view relative, const std::string& bytes) const {
    if (!isSafeRelativePath(relative)) return Status::fail(std::string(relative) + " is not a name a file can have");
    if (auto prepared = preparePlayerDir(); !prepared) return prepared;
    fs::path target = playerDir_ / fs::path(std::string(relative));
    std::error_code dirError;
    fs::create_directories(target.parent_path(), dirError);
    if (dirError) return Status::fail("cannot create " + target.parent_path().string() + ": " + dirError.message());
    fs::path temp = target;
    temp += ".tmp";
    if (auto written = writeBytes(temp, bytes); !written) {
        std::error_code ec;
        fs::remove(temp, ec);
        return written;
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return Status::fail("cannot replace " + target.filename().string() + ": " + ec.message());
    }
    // Make the rename itself durable.
    int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Status::ok();
}

Status GameFolder::writeBytes(const fs::path& path, const std::string& bytes) const {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Status::fail(path.filename().string() + ": " + std::strerror(errno));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return Status::fail(path.filename().string() + ": " + std::strerror(err));
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return Status::fail(path.filename().string() + ": " + std::strerror(err));
    }
    if (::close(fd) != 0) return Status::fail(path.filename().string() + ": " + std::strerror(errno));
    return Status::ok();
}

}  // namespace kestrava
