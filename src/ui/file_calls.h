// The system calls that writing a file makes, behind one small interface so
// that a test can make any of them fail, or stop the program at any of them.
// Each behaves as its POSIX namesake: on failure it returns -1 and sets errno.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace kestrava {

class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t write(int fd, const void* bytes, size_t count) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
};

// The operating system's own calls, unchanged.
class PosixFileCalls : public FileCalls {
public:
    int open(const char* path, int flags, mode_t mode) override;
    ssize_t write(int fd, const void* bytes, size_t count) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;
};

// The calls the game makes when nothing else is asked for.
FileCalls& posixFileCalls();

}  // namespace kestrava
