#pragma once
// Where the preference file lives. The first that applies wins:
//   1. `explicitPath`, given by the app (a command-line option);
//   2. $RINGFENCE_DATA_DIR/prefs.json, a data folder for this run (tests, portable installs);
//   3. $XDG_DATA_HOME/ringfence/prefs.json;
//   4. $HOME/.local/share/ringfence/prefs.json.
// An empty path or variable counts as unset, and so does a relative XDG_DATA_HOME, which the XDG
// rules say to ignore. With none of them the file goes in the working folder, with a warning.
// The folder need not exist: the first commit creates it.

#include <filesystem>
#include <optional>

namespace rf {

[[nodiscard]] std::filesystem::path resolvePrefsPath(
    const std::optional<std::filesystem::path>& explicitPath = std::nullopt);

}  // namespace rf
