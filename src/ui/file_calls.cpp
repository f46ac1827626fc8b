/*
 * Passes file operations straight to the system, leaving errno and short writes to the caller.
 */
#include "ui/file_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace kestrava {

// Without the leading ::, the name would find this member again and the call would recurse without
// end.
int PosixFileCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t PosixFileCalls::write(int fd, const void* bytes, size_t count) { return ::write(fd, bytes, count); }
int PosixFileCalls::fsync(int fd) { return ::fsync(fd); }
int PosixFileCalls::close(int fd) { return ::close(fd); }
int PosixFileCalls::rename(const char* from, const char* to) { return std::rename(from, to); }
int PosixFileCalls::unlink(const char* path) { return ::unlink(path); }

FileCalls& posixFileCalls() {
    static PosixFileCalls calls;
    return calls;
}

}  // namespace kestrava
