/*
 * Reads, replaces, cleans up and renames files with POSIX calls, handing failures back as values.
 * A write goes to a uniquely named temporary file beside the target, is flushed and closed, and
 * then takes the target's name by rename. Two small owner classes close the descriptor and delete
 * the temporary file on every early return. The cleanup recognises leftovers by the same suffix
 * and length that the writer uses, so those two must change together.
 */
#include "engine/prefs/pref_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <system_error>
#include <utility>

namespace rf {
namespace fs = std::filesystem;
namespace {

// Return statements build this text before local destructors run, so their close and unlink calls
// cannot replace the errno it reports.
std::string lastError() { return std::error_code(errno, std::generic_category()).message(); }

std::string inQuotes(const fs::path& path) { return "\"" + path.string() + "\""; }

// Owns a file descriptor; close() reports errors for files just written, the destructor is the
// fallback on early returns.
class FileHandle {
  public:
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool valid() const { return fd_ >= 0; }
    // The descriptor is set to -1 before the result is known, so the destructor never closes it a
    // second time, even after an error. By then the number could belong to another open file.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_ = -1;
};

// Removes the temporary file unless the rename took it.
class TemporaryFile {
  public:
    explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        // An empty path means release() was called and there is nothing to delete.
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    [[nodiscard]] const fs::path& path() const { return path_; }
    void release() { path_.clear(); }

  private:
    fs::path path_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write() may take fewer bytes than asked. If 4096 of 10000 are taken, the view shrinks to
        // the remaining 5904 and the loop goes on; an interrupted call is repeated with the same
        // bytes.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. A folder that cannot be synced still holds the new file, so
// this is best effort.
void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the working directory.
    const FileHandle dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.valid()) ::fsync(dir.get());
}

// writeFileAtomically's temporary files: "<file name>.tmp-" and mkostemp's six characters.
constexpr std::string_view kTemporarySuffix = ".tmp-";
// Must equal the number of X characters in writeFileAtomically's pattern, or the cleanup no longer
// matches its files.
constexpr std::size_t kTemporaryRandomChars = 6;

std::string kindOf(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISFIFO(info.st_mode)) return "a FIFO";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    return "not a file";
}

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32] = {};
    // A four-digit year gives 16 characters, well within the buffer. The stamp has no colons or
    // spaces, and names sort by time.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

FileContents readWholeFile(const fs::path& path, std::size_t maxBytes) {
    // Looked at before it is opened: opening a FIFO waits for a writer that may never come.
    struct stat info {};
    // stat follows links, so a link to a regular file is read like the file itself.
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {FileContents::Status::Missing, {}, {}};
        return {FileContents::Status::Failed, {}, lastError()};
    }
    if (!S_ISREG(info.st_mode)) return {FileContents::Status::Failed, {}, kindOf(info) + ", not a regular file"};

    // Non-blocking all the same, in case something else took its place meanwhile.
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) return {FileContents::Status::Failed, {}, lastError()};
    if (::fstat(file.get(), &info) != 0) return {FileContents::Status::Failed, {}, lastError()};
    // Repeated on the open descriptor, which stays tied to one file whatever happens to the path.
    if (!S_ISREG(info.st_mode)) return {FileContents::Status::Failed, {}, kindOf(info) + ", not a regular file"};
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return {FileContents::Status::TooLarge, {}, {}};

    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return {FileContents::Status::Failed, {}, lastError()};
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        // Tested after each block, so memory use passes the limit by at most one buffer of 16384
        // bytes.
        if (bytes.size() > maxBytes) return {FileContents::Status::TooLarge, {}, {}};  // it grew
    }
    return {FileContents::Status::Read, std::move(bytes), {}};
}

std::optional<std::string> writeFileAtomically(const fs::path& path, std::string_view contents) {
    const fs::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        // Folders that already exist are not an error.
        fs::create_directories(folder, ec);
        if (ec) return "cannot create the folder " + inQuotes(folder) + ": " + ec.message();
    }

    // The temporary file shares the target's folder because rename cannot cross file systems.
    // mkostemp overwrites the X characters in place, so pattern holds the real name afterwards.
    std::string pattern = path.string() + std::string(kTemporarySuffix) + "XXXXXX";
    FileHandle file(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!file.valid()) {
        return "cannot create a temporary file beside it: " + lastError();
    }
    // Created after mkostemp succeeds, so it owns the final name and never deletes a file that
    // this call did not create.
    TemporaryFile temporary(pattern);

    if (!writeAll(file.get(), contents))
        return "cannot write " + inQuotes(pattern) + ": " + lastError();
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file. Close errors are also checked first, while the old file is still in
    // place.
    if (::fsync(file.get()) != 0) return "cannot flush " + inQuotes(pattern) + ": " + lastError();
    if (!file.close()) return "cannot close " + inQuotes(pattern) + ": " + lastError();
    if (::rename(temporary.path().c_str(), path.c_str()) != 0) {
        return "cannot rename " + inQuotes(pattern) + " over it: " + lastError();
    }
    // The temporary name no longer exists, so the destructor must not unlink whatever may take it
    // later.
    temporary.release();
    syncFolder(folder);
    return std::nullopt;
}

std::size_t removeStaleTemporaries(const fs::path& path) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string prefix = path.filename().string() + std::string(kTemporarySuffix);
    std::size_t removed = 0;
    std::error_code ec;
    // A folder that cannot be opened or listed further ends the loop, and the count so far is
    // returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Exact length as well as prefix: for "prefs.json" the prefix has 15 characters, so a
        // match has 21. Longer names with the same start are kept.
        if (name.size() != prefix.size() + kTemporaryRandomChars || !name.starts_with(prefix)) continue;
        std::error_code typeError;
        // is_regular_file follows links, so links need their own test to be left alone.
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

MovedAside moveAside(const fs::path& path, std::string_view label) {
    const std::string base = path.string() + "." + std::string(label) + "-" + utcStamp();
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        fs::path candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        std::error_code ec;
        // rename would silently replace an existing file, so taken names are skipped. Not
        // following links makes a dangling link count as taken too.
        if (fs::exists(fs::symlink_status(candidate, ec))) continue;
        // A failed rename ends the search, since another name is tried just for a collision. If
        // path is a link, the link moves and its target stays.
        if (::rename(path.c_str(), candidate.c_str()) != 0) return {std::nullopt, lastError()};
        return {std::move(candidate), {}};
    }
    return {std::nullopt, "every name for it is taken"};
}

}  // namespace rf
