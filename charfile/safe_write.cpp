// Write to a temporary file, sync it, rename it over the target, sync the
// folder. Written against POSIX directly: the toolkit's own save-file class
// reports success when the final sync fails and never syncs the folder.
#include "charfile/safe_write.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "store/unique_fd.hpp"

namespace zv::charfile {

namespace {

std::string failure(const std::string& path, const std::string& reason) {
    return "Could not save \"" + path + "\": " + reason + ".";
}

std::string reasonFor(int error) {
    if (error == EISDIR) return "it is a folder";
    return std::strerror(error);
}

// The file a link points to, so that saving through a link keeps the link;
// the path itself when it is no link.
Result<std::string> resolveLink(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return fail(reasonFor(errno));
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

constexpr std::string_view kTemporaryPrefix = ".zelvars-save-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// The process id in a temporary file's name ".zelvars-save-<pid>-<n>.tmp", or
// nothing when the name is not one this program makes.
std::optional<pid_t> temporaryOwner(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return std::nullopt;
    name.remove_prefix(kTemporaryPrefix.size());
    name.remove_suffix(kTemporarySuffix.size());
    const auto dash = name.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view pidText = name.substr(0, dash), counterText = name.substr(dash + 1);
    auto allDigits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!allDigits(pidText) || !allDigits(counterText)) return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    if (error != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) return std::nullopt;
    return pid;
}

// Removes the temporary files that saves of dead processes (killed, or cut
// off by a power loss) left in `folder`. Only files of our own naming whose
// process no longer exists on this machine; a live one, or one we may not
// signal, is someone's save in progress. Each folder is swept once a run, so
// a batch writing thousands of files does not read the folder each time.
void sweepLeftovers(const std::filesystem::path& folder) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    {
        const std::lock_guard lock(mutex);
        if (!swept.insert(folder.string()).second) return;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return;
    const int dirFd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        const auto pid = temporaryOwner(entry->d_name);
        if (!pid || *pid == getpid()) continue;
        if (::kill(*pid, 0) == 0 || errno != ESRCH) continue;
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        (void)::unlinkat(dirFd, entry->d_name, 0);
    }
}

// A new file in `folder` that nobody else uses; none, with errno set, on failure.
store::UniqueFd createTemporary(const std::filesystem::path& folder, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (folder / (std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-" + std::to_string(counter++) +
                          std::string(kTemporarySuffix)))
                   .string();
        store::UniqueFd fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return store::UniqueFd();
}

}  // namespace

Status replaceFileSafely(const std::string& path, std::string_view bytes) {
    const Result<std::string> target = resolveLink(path);
    if (!target) return fail(failure(path, target.error()));

    std::optional<mode_t> keptMode;
    struct stat st {};
    if (::stat(target->c_str(), &st) == 0) {
        // Renaming over a device would replace the device itself.
        if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return fail(failure(path, "it is not a regular file"));
        if (S_ISREG(st.st_mode)) keptMode = st.st_mode & 07777;
    }

    std::filesystem::path folder = std::filesystem::path(target.value()).parent_path();
    if (folder.empty()) folder = ".";

    sweepLeftovers(folder);
    std::string temporary;
    store::UniqueFd fd = createTemporary(folder, temporary);
    if (!fd) {
        const int failedWith = errno;
        return fail(failure(
            path, "cannot create a file in the folder \"" + folder.string() + "\": " + std::strerror(failedWith)));
    }

    // From here on a failure takes the temporary file away again.
    auto abandon = [&](int failedWith) {
        ::unlink(temporary.c_str());
        return Status(fail(failure(path, reasonFor(failedWith))));
    };
    if (keptMode) (void)::fchmod(fd.get(), *keptMode);  // a file the user made private stays private
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
        const int failedWith = errno;
        fd.reset();
        return abandon(failedWith);
    }
    if (!fd.close()) return abandon(errno);
    if (::rename(temporary.c_str(), target->c_str()) != 0) return abandon(errno);

    // The rename itself is only durable once the folder is on disk.
    store::UniqueFd dirFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const bool synced = dirFd && (::fsync(dirFd.get()) == 0 || errno == EINVAL);  // EINVAL: cannot sync folders
    const int syncError = errno;
    dirFd.reset();
    if (!synced)
        return fail("\"" + path +
                    "\" was saved, but its folder could not be written to disk: " + std::strerror(syncError) + ".");
    return success();
}

}  // namespace zv::charfile
