// Write to a temporary file, sync it, rename it over the target, sync the
// folder. Written against POSIX directly: the toolkit's own save-file class
// reports success when the final sync fails and never syncs the folder.
#include "charfile/safe_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace zv::charfile {

namespace {

std::string failure(const std::string& path, const std::string& reason) {
    return "Could not save \"" + path + "\": " + reason + ".";
}

std::string reasonFor(int error) {
    if (error == EISDIR) return "it is a folder";
    return std::strerror(error);
}

// The file a link points to, so that saving through a link keeps the link.
std::optional<std::string> resolveLink(const std::string& path, int& error) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) {
        error = errno;
        return std::nullopt;
    }
    return std::string(resolved);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A new file in `folder` that nobody else uses; -1 with errno set on failure.
int createTemporary(const std::filesystem::path& folder, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (folder / (".zelvars-save-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp"))
                   .string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

Result replaceFileSafely(const std::string& path, std::string_view bytes) {
    int error = 0;
    const auto target = resolveLink(path, error);
    if (!target) return {false, failure(path, reasonFor(error))};

    std::optional<mode_t> keptMode;
    struct stat st {};
    if (::stat(target->c_str(), &st) == 0) {
        // Renaming over a device would replace the device itself.
        if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return {false, failure(path, "it is not a regular file")};
        if (S_ISREG(st.st_mode)) keptMode = st.st_mode & 07777;
    }

    std::filesystem::path folder = std::filesystem::path(*target).parent_path();
    if (folder.empty()) folder = ".";

    std::string temporary;
    const int fd = createTemporary(folder, temporary);
    if (fd < 0) {
        const int failedWith = errno;
        return {false, failure(path, "cannot create a file in the folder \"" + folder.string() + "\": " +
                                         std::strerror(failedWith))};
    }

    // From here on a failure takes the temporary file away again.
    auto abandon = [&](int failedWith) {
        ::unlink(temporary.c_str());
        return Result{false, failure(path, reasonFor(failedWith))};
    };
    if (keptMode) (void)::fchmod(fd, *keptMode);  // a file the user made private stays private
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int failedWith = errno;
        ::close(fd);
        return abandon(failedWith);
    }
    if (::close(fd) != 0) return abandon(errno);
    if (::rename(temporary.c_str(), target->c_str()) != 0) return abandon(errno);

    // The rename itself is only durable once the folder is on disk.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dirFd >= 0 && (::fsync(dirFd) == 0 || errno == EINVAL);  // EINVAL: cannot sync folders
    const int syncError = errno;
    if (dirFd >= 0) ::close(dirFd);
    if (!synced)
        return {false, "\"" + path + "\" was saved, but its folder could not be written to disk: " +
                           std::strerror(syncError) + "."};
    return {true, {}};
}

}  // namespace zv::charfile
