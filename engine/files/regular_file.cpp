/*
 * Reads and appends to files by path, handing failures back as a status or as text. Both
 * operations check the type twice: stat on the path before opening, then fstat on the descriptor,
 * which describes the file really in use even if the path changed in between.
 */
#include "engine/files/regular_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include "engine/files/file_handle.hpp"

namespace rf {
namespace {

// Must run straight after the failing call, before another call can change errno.
std::string lastError() { return std::error_code(errno, std::generic_category()).message(); }

std::string notRegular(const struct stat& info) { return "it is " + kindOf(info) + ", not a regular file"; }

}  // namespace

std::string kindOf(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISFIFO(info.st_mode)) return "a FIFO";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    return "not a file";
}

std::optional<std::string> notARegularFile(const std::filesystem::path& path) {
    struct stat info {};
    // A failed stat also gives nothing; in appendToRegularFile the open that follows then reports
    // the reason.
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
    return notRegular(info);
}

FileContents readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Looked at before it is opened: opening a FIFO waits for a writer that may never come.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // stat follows links, so a link to nothing counts as Missing too.
        if (errno == ENOENT) return {FileContents::Status::Missing, {}, {}};
        return {FileContents::Status::Failed, {}, lastError()};
    }
    if (!S_ISREG(info.st_mode)) return {FileContents::Status::Failed, {}, notRegular(info)};
    // A file of exactly maxBytes is still accepted.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return {FileContents::Status::TooLarge, {}, {}};

    // Non-blocking all the same, in case something else took its place meanwhile.
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) return {FileContents::Status::Failed, {}, lastError()};
    if (::fstat(file.get(), &info) != 0) return {FileContents::Status::Failed, {}, lastError()};
    if (!S_ISREG(info.st_mode)) return {FileContents::Status::Failed, {}, notRegular(info)};
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return {FileContents::Status::TooLarge, {}, {}};

    std::string bytes;
    // The size is just a hint for the allocation; the loop below reads until end of file, since
    // the length may have changed.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return {FileContents::Status::Failed, {}, lastError()};
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > maxBytes) return {FileContents::Status::TooLarge, {}, {}};  // it grew
    }
    return {FileContents::Status::Read, std::move(bytes), {}};
}

std::optional<std::string> appendToRegularFile(const std::filesystem::path& path, std::string_view bytes) {
    if (auto what = notARegularFile(path)) return what;
    // O_APPEND puts the bytes at the current end of the file, also when another process has
    // appended since the open.
    FileHandle file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644));
    if (!file.valid()) return lastError();
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return lastError();
    if (!S_ISREG(info.st_mode)) return notRegular(info);
    // Closing here rather than in the destructor lets a late write error be reported. If writeAll
    // fails, the error text is made before the destructor closes the descriptor.
    if (!writeAll(file.get(), bytes) || !file.close()) return lastError();
    return std::nullopt;
}

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kKilobyte = 1024;
    // A larger unit is used just for exact multiples: 1572864 bytes give "1536 KB", not a rounded
    // "2 MB", and 1500 stays "1500 bytes".
    if (bytes >= kKilobyte * kKilobyte && bytes % (kKilobyte * kKilobyte) == 0) {
        return std::to_string(bytes / (kKilobyte * kKilobyte)) + " MB";
    }
    if (bytes >= kKilobyte && bytes % kKilobyte == 0) return std::to_string(bytes / kKilobyte) + " KB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace rf
