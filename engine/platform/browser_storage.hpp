#pragma once
// The player's data folder in the browser: a folder of the page's in-memory file system that the
// browser keeps in its IndexedDB between visits. The preference store writes its file there as on
// the desktop (a temporary file renamed over the old one, a corrupt file kept aside); this folder
// copies the changes to the browser's store, each copy one IndexedDB transaction, so a tab closed
// mid-copy keeps the whole previous state. Only the browser build has it.
//
// Where the browser has no store or refuses to write (private windows, a full quota), the values
// live on in memory for the visit and one warning says so. Only records under the folder come back
// (one keyed elsewhere would overwrite the page's packed files); a store a newer build left at a
// newer database version is used as it is, or replaced by a fresh one, said once.

#include <functional>
#include <string>

namespace rf::browser_storage {

// Mounts `folder` and reads what the browser kept in it; `ready` runs once that is done, also when
// nothing could be read (then the folder starts empty, with a warning). Asks the browser to keep
// the store under storage pressure.
void mount(const std::string& folder, std::function<void()> ready);

// Copies the folder to the browser's store when a file in it changed since the last copy (call once
// a frame; cheap when nothing changed). The page also copies when it is hidden or closed.
void persistIfChanged();

}  // namespace rf::browser_storage
