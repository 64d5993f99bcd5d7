#pragma once
// A preference store kept in a JSON file (the format is in pref_file_format.hpp). The file is read
// once, when the store is made, and written only by commit(), atomically.
//
// A file that cannot be used never stops the game and never loses what it held:
// - no file: a first run, an empty store, nothing logged;
// - a file that cannot be read or is not a valid preference file, one larger than kMaxFileBytes,
//   or something other than a regular file at the path (a folder, a FIFO, a device): an empty
//   store and one warning naming the file and the problem; whatever is at the path is renamed
//   aside ("prefs.json.corrupt-<UTC time>") so that the next commit cannot destroy it. Only a
//   regular file is ever opened, so a FIFO cannot block start-up;
// - temporary files that a save killed half-way left beside the file are removed at start-up; one
//   that another process is writing (a second game on the same folder) is left to it;
// - the file is written indented, or compact where indented it would pass kMaxFileBytes, so that
//   what a start-up read can always be saved again; entries that would make a file larger than
//   kMaxFileBytes even so are not saved (commit() fails and warns as below);
// - a location that cannot be written: commit() returns false, warns once, keeps the entries in
//   memory and tries again at the next commit after a change, at a commit once `retryAfter` has
//   passed, and at commitBeforeExit(); the warning is not repeated until a save has worked again.
//
// A symbolic link at the path is followed, for reading and for every save: the file it points to
// is replaced (the temporary file is made beside it) and the link stays. A link to anything but a
// regular file is itself what is kept aside.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/prefs/memory_pref_store.hpp"

namespace rf {

class FilePrefStore : public MemoryPrefStore {
public:
    // The game keeps a few dozen short entries, a few kilobytes; a file past this is not ours
    // (or is damaged) and would only make start-up and every save slow.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    // A failed save of unchanged entries waits this long before it is tried again, so that a
    // folder that stays unwritable costs nothing frame after frame.
    static constexpr std::chrono::milliseconds kRetryAfter{1000};

    explicit FilePrefStore(std::filesystem::path path, std::chrono::milliseconds retryAfter = kRetryAfter);

    bool commit() override;
    bool commitBeforeExit() override;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    bool save(bool lastChance);

    std::filesystem::path path_;
    std::chrono::milliseconds retryAfter_;
    // The revision whose save failed, and when.
    std::optional<std::uint64_t> failedRevision_;
    std::chrono::steady_clock::time_point failedAt_;
    // Whether the last attempt failed, so a run of failures warns only once.
    bool failing_ = false;
};

}  // namespace rf
