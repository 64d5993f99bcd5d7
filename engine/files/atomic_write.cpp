#include "engine/files/atomic_write.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/files/file_handle.hpp"

namespace rf {
namespace fs = std::filesystem;
namespace {

std::string lastError() { return std::error_code(errno, std::generic_category()).message(); }

std::string inQuotes(const fs::path& path) { return "\"" + path.string() + "\""; }

// "<file name>.tmp-" and mkostemp's six characters.
constexpr std::string_view kTemporarySuffix = ".tmp-";
constexpr std::size_t kTemporaryRandomChars = 6;

// Removes the temporary file unless the rename took it.
class TemporaryFile {
public:
    explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    [[nodiscard]] const fs::path& path() const { return path_; }
    void release() { path_.clear(); }

private:
    fs::path path_;
};

bool lock(int fd, int how) {
    while (::flock(fd, how) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// Whether `path` still names the file open as `fd`.
bool stillNames(const fs::path& path, int fd) {
    struct stat named {};
    struct stat open {};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

// Makes the rename itself durable. A folder that cannot be synced still holds the new file, so
// this is best effort.
void syncFolder(const fs::path& folder) {
    const FileHandle dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
}

}  // namespace

std::optional<std::string> writeFileAtomically(const fs::path& path, std::string_view contents) {
    const fs::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return "cannot create the folder " + inQuotes(folder) + ": " + ec.message();
    }

    // Another process's start-up may find the new file before it is locked, take it for a stale
    // one and remove it; then a fresh one is made. Twice in a row is next to impossible.
    constexpr int kAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        std::string pattern = path.string() + std::string(kTemporarySuffix) + "XXXXXX";
        FileHandle file(::mkostemp(pattern.data(), O_CLOEXEC));
        if (!file.valid()) return "cannot create a temporary file beside it: " + lastError();
        TemporaryFile temporary(pattern);
        if (!lock(file.get(), LOCK_EX)) return "cannot lock " + inQuotes(pattern) + ": " + lastError();
        if (!stillNames(pattern, file.get())) {
            temporary.release();  // someone else's to remove, and gone already
            if (attempt == kAttempts) return "another process removed " + inQuotes(pattern) + " as it was written";
            continue;
        }

        if (!writeAll(file.get(), contents)) return "cannot write " + inQuotes(pattern) + ": " + lastError();
        if (::fsync(file.get()) != 0) return "cannot flush " + inQuotes(pattern) + ": " + lastError();
        if (::rename(temporary.path().c_str(), path.c_str()) != 0) {
            return "cannot rename " + inQuotes(pattern) + " over it: " + lastError();
        }
        temporary.release();
        // Closing lets go of the lock, which now covers the renamed file, read by nobody's clean-up.
        if (!file.close()) return "cannot close " + inQuotes(path) + ": " + lastError();
        syncFolder(folder);
        return std::nullopt;
    }
}

std::size_t removeStaleTemporaries(const fs::path& path) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string prefix = path.filename().string() + std::string(kTemporarySuffix);
    std::size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path candidate = it->path();
        const std::string name = candidate.filename().string();
        if (name.size() != prefix.size() + kTemporaryRandomChars || !name.starts_with(prefix)) continue;
        // Opened without following a link, and without waiting on anything but a regular file.
        const FileHandle file(::open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (!file.valid()) continue;
        struct stat info {};
        if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // A save in flight holds its lock until the rename.
        if (!lock(file.get(), LOCK_EX | LOCK_NB)) continue;
        if (stillNames(candidate, file.get()) && ::unlink(candidate.c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace rf
