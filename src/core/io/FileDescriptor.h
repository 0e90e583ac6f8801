#pragma once

#include <unistd.h>

#include <utility>

namespace qv {

/// Owns a descriptor, or none (-1).
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        std::swap(fd, other.fd);
        return *this;
    }
    ~FileDescriptor() { close(); }

    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }

    /// False only if there was a descriptor and the system reported an error.
    bool close() { return fd < 0 || ::close(std::exchange(fd, -1)) == 0; }

private:
    int fd;
};

} // namespace qv
