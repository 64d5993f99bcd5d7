/*
 * Fills the in-memory store from a file at construction and writes the entries back when they have
 * changed since the last save. Loading reports no failure to its caller: a file that cannot be
 * used becomes an empty set of entries, after a warning and an attempt to rename it. Saving
 * compares revision numbers to see whether there is work, and remembers the last failure so that
 * repeated commits neither hammer the disk nor fill the log.
 */
#include "engine/prefs/file_pref_store.hpp"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/files/atomic_write.hpp"
#include "engine/files/followed_link.hpp"
#include "engine/files/moved_aside.hpp"
#include "engine/files/regular_file.hpp"
#include "engine/prefs/pref_file_format.hpp"

namespace rf {
namespace fs = std::filesystem;
namespace {

// Keeps an unusable file (`aside`: the file itself, or the link to something that is no file)
// under another name and says so, all in one warning about `path`.
void warnAndKeepAside(const fs::path& path, const fs::path& aside, const std::string& problem) {
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // something to move. On an error it gives a status that exists() takes as absent, which leads
    // to the plain warning.
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(aside, ec))) {  // the path runs through a file, say
        log::warn("preference file \"", path.string(), "\" ", problem, "; starting with no preferences");
        return;
    }
    const MovedAside moved = moveAside(aside, "corrupt");
    if (moved.newPath) {
        log::warn("preference file \"", path.string(), "\" ", problem, "; kept it as \"", moved.newPath->string(),
                  "\" and starting with no preferences");
    } else {
        log::warn("preference file \"", path.string(), "\" ", problem,
                  "; starting with no preferences, and could not keep it aside (", moved.error,
                  "), so the next save replaces it");
    }
}

std::string sizeLimit() { return sizeText(FilePrefStore::kMaxFileBytes); }

PrefEntries load(const fs::path& path) {
    // Saves write beside the link's target, so leftovers are looked for there and not beside the
    // link.
    const fs::path file = followLinks(path);
    if (const std::size_t removed = removeStaleTemporaries(file)) {
        log::info("removed ", removed, " temporary file", removed == 1 ? "" : "s",
                  " that an interrupted save left beside \"", file.string(), "\"");
    }
    FileContents contents = readRegularFile(file, FilePrefStore::kMaxFileBytes);
    switch (contents.status) {
        case FileContents::Status::Missing: return {};
        case FileContents::Status::Failed:
            // What a link points to is never moved: a device or a folder elsewhere is not ours.
            warnAndKeepAside(path, notARegularFile(file) ? path : file, "cannot be read (" + contents.error + ")");
            return {};
        case FileContents::Status::TooLarge:
            warnAndKeepAside(path, file,
                             "is corrupt (larger than " + sizeLimit() + ", the most a preference file holds)");
            return {};
        case FileContents::Status::Read: break;
    }
    DecodedPrefs decoded = decodePrefs(contents.bytes);
    if (!decoded.entries) {
        warnAndKeepAside(path, file, "is corrupt (" + decoded.error + ")");
        return {};
    }
    // The move is spelled out because returning a part of a local object would otherwise copy the
    // whole map.
    return std::move(*decoded.entries);
}

}  // namespace

// The base class is initialised before the members, so load() reads `path` before it is moved into
// path_.
FilePrefStore::FilePrefStore(fs::path path, std::chrono::milliseconds retryAfter)
    : MemoryPrefStore(load(path)), path_(std::move(path)), retryAfter_(retryAfter) {}

bool FilePrefStore::commit() { return save(false); }

bool FilePrefStore::commitBeforeExit() { return save(true); }

bool FilePrefStore::save(bool lastChance) {
    if (!changed()) return true;
    // Taken before the write, so that success or failure is recorded against exactly the revision
    // that was encoded.
    const std::uint64_t attempted = revision();
    const auto now = std::chrono::steady_clock::now();
    // Suppose revision 7 failed and retryAfter_ is 1000 ms. A commit 400 ms later returns false
    // without encoding or writing, one at 1000 ms tries again, and a change to revision 8 is tried
    // at once. The last chance before exit skips the wait.
    if (!lastChance && failedRevision_ == attempted && now - failedAt_ < retryAfter_) return false;

    // Indented reads best; compact keeps a file that loaded (written compact by hand, say) savable.
    std::string text = encodePrefs(entries());
    if (text.size() > kMaxFileBytes) text = encodePrefs(entries(), PrefLayout::Compact);
    std::optional<std::string> error;
    // Entries too large even when compact are turned down before any write, so the file on disk
    // keeps its earlier contents.
    if (text.size() > kMaxFileBytes) {
        error = "they would take " + std::to_string(text.size()) + " bytes, more than the " + sizeLimit() +
                " a preference file may hold";
    } else {
        error = writeFileAtomically(followLinks(path_), text);
    }
    if (error) {
        // Tested before failing_ is set below, so only the first failure in a run warns.
        if (!failing_) {
            log::warn("cannot save preferences to \"", path_.string(), "\": ", *error,
                      "; keeping them in memory and trying again");
        }
        failedRevision_ = attempted;
        failedAt_ = now;
        failing_ = true;
        return false;
    }
    // Must come before failing_ is cleared: the message is for a save that ends a run of failures.
    if (failing_) log::info("saved preferences to \"", path_.string(), "\" again");
    failedRevision_.reset();
    failing_ = false;
    markSaved(attempted);
    return true;
}

}  // namespace rf
