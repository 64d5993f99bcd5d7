#pragma once
// A preference store kept in a JSON file (the format is in pref_file_format.hpp). The file is read
// once, when the store is made, and written only by commit(), atomically.
//
// A file that cannot be used never stops the game and never loses what it held:
// - no file: a first run, an empty store, nothing logged;
// - a file that cannot be read or is not a valid preference file: an empty store and one
//   warning naming the file and the problem; a regular file is renamed aside
//   ("prefs.json.corrupt-<UTC time>") so that the next commit cannot destroy it;
// - a location that cannot be written: commit() returns false, warns once, keeps the entries in
//   memory and tries again at the first commit after a later change; the warning is not repeated
//   until a save has worked again.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/prefs/memory_pref_store.hpp"

namespace rf {

class FilePrefStore : public MemoryPrefStore {
  public:
    explicit FilePrefStore(std::filesystem::path path);

    bool commit() override;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    // The revision whose save failed: no new attempt until the entries change again.
    std::optional<std::uint64_t> failedRevision_;
    // Whether the last attempt failed, so a run of failures warns only once.
    bool failing_ = false;
};

}  // namespace rf
