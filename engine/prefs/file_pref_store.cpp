/*
 * Loads a preference file into the in-memory base class at construction and writes the entries
 * back on commit(). Loading first clears leftover temporaries, then reads and decodes; a file that
 * is there but unusable is renamed aside, and the store starts empty. Lookups and edits stay in
 * the base, whose revision counter tells commit() whether there is something to save and whether
 * that same state has already failed.
 */
#include "engine/prefs/file_pref_store.hpp"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/prefs/pref_file_format.hpp"
#include "engine/prefs/pref_files.hpp"

namespace rf {
namespace fs = std::filesystem;
namespace {

// Keeps an unusable file under another name and says so, all in one warning.
void warnAndKeepAside(const fs::path& path, const std::string& problem) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as present and is
    // moved aside below.
    if (!fs::exists(fs::symlink_status(path, ec))) {  // the path runs through a file, say
        log::warn("preference file \"", path.string(), "\" ", problem,
                  "; starting with no preferences");
        return;
    }
    const MovedAside moved = moveAside(path, "corrupt");
    if (moved.newPath) {
        log::warn("preference file \"", path.string(), "\" ", problem, "; kept it as \"",
                  moved.newPath->string(), "\" and starting with no preferences");
    } else {
        log::warn("preference file \"", path.string(), "\" ", problem,
                  "; starting with no preferences, and could not keep it aside (", moved.error,
                  "), so the next save replaces it");
    }
}

// Whole megabytes by integer division: 1048576 / 1048576 gives "1 MB".
std::string sizeLimit() { return std::to_string(FilePrefStore::kMaxFileBytes / (1024 * 1024)) + " MB"; }

PrefEntries load(const fs::path& path) {
    // Runs before this store can commit, so none of its own saves has a temporary file in progress
    // here.
    if (const std::size_t removed = removeStaleTemporaries(path)) {
        log::info("removed ", removed, " temporary file", removed == 1 ? "" : "s",
                  " that an interrupted save left beside \"", path.string(), "\"");
    }
    FileContents file = readWholeFile(path, FilePrefStore::kMaxFileBytes);
    switch (file.status) {
        case FileContents::Status::Missing:
            return {};
        case FileContents::Status::Failed:
            warnAndKeepAside(path, "cannot be read (" + file.error + ")");
            return {};
        case FileContents::Status::TooLarge:
            warnAndKeepAside(path, "is corrupt (larger than " + sizeLimit() + ", the most a preference file holds)");
            return {};
        case FileContents::Status::Read:
            break;
    }
    DecodedPrefs decoded = decodePrefs(file.bytes);
    if (!decoded.entries) {
        warnAndKeepAside(path, "is corrupt (" + decoded.error + ")");
        return {};
    }
    return std::move(*decoded.entries);
}

}  // namespace

// The base is initialised before path_, so load() reads the parameter before it is moved from.
FilePrefStore::FilePrefStore(fs::path path) : MemoryPrefStore(load(path)), path_(std::move(path)) {}

bool FilePrefStore::commit() {
    if (!changed()) return true;
    const std::uint64_t attempted = revision();
    // An empty failedRevision_ equals no number. After a failure at revision 5, further commits
    // return false without touching the disk until an edit makes it 6.
    if (failedRevision_ == attempted) return false;

    const std::string text = encodePrefs(entries());
    std::optional<std::string> error;
    // Checked before any write, so an oversized save leaves the existing file as it was.
    if (text.size() > kMaxFileBytes) {
        error = "they would take " + std::to_string(text.size()) + " bytes, more than the " + sizeLimit() +
                " a preference file may hold";
    } else {
        error = writeFileAtomically(path_, text);
    }
    if (error) {
        if (!failing_) {
            log::warn("cannot save preferences to \"", path_.string(), "\": ", *error,
                      "; keeping them in memory and trying again after the next change");
        }
        failedRevision_ = attempted;
        failing_ = true;
        return false;
    }
    if (failing_) log::info("saved preferences to \"", path_.string(), "\" again");
    failedRevision_.reset();
    failing_ = false;
    markSaved(attempted);
    return true;
}

}  // namespace rf
