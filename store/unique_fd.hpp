// An open file descriptor that is closed on every path out of its scope. For
// the places that write through the system's calls (to sync, to rename into
// place, to read a bounded number of bytes) rather than through a stream.
#pragma once

#include <unistd.h>

#include <utility>

namespace zv::store {

class UniqueFd {
public:
    UniqueFd() = default;
    // Takes `fd` (from ::open, ::pipe ...); a negative one holds nothing.
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    // Closes now, for a caller that must know whether the close worked (a
    // close can report a write the file system failed); false with errno set.
    // Holds nothing afterwards either way.
    bool close() {
        if (fd_ < 0) return true;
        return ::close(std::exchange(fd_, -1)) == 0;
    }
    // Closes whatever is held, ignoring the outcome.
    void reset() {
        if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    }
    // Gives the descriptor up without closing it.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

}  // namespace zv::store
