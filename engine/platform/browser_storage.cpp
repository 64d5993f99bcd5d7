/*
 * Mounts a folder on IDBFS, loads it from IndexedDB, then copies it back when its signature
 * differs from that of the last copy. mount parks the ready callback in a static slot, and the
 * JavaScript side calls rf_browser_storage_ready when loading ends, with or without an error. The
 * copying state lives in one JavaScript object on Module, shared by the page's hide events and
 * persistIfChanged.
 */
#include "engine/platform/browser_storage.hpp"

#include <emscripten.h>

#include <memory>
#include <utility>

extern "C" EMSCRIPTEN_KEEPALIVE void rf_browser_storage_ready();

// The folder's state as a signature of names, sizes and change times; one copy in flight at a time
// (a change during a copy gets a copy of its own after); a warning at the first failure only.
EM_JS(void, rf_storage_mount, (const char* folderText), {
    const folder = UTF8ToString(folderText);
    const store = {copied : "", inFlight : false, again : false, warned : false};
    Module.ringfenceStorage = store;
    const warnOnce = function(what, err) {
        if (store.warned) return;
        store.warned = true;
        console.warn("Ringfence: " + what + " (" + err + "); your progress is kept only until the page closes");
    };
    store.signature = function() {
        let text = "";
        try {
            for (const name of FS.readdir(folder)) {
                if (name === "." || name === "..") continue;
                const st = FS.stat(folder + "/" + name);
                // A 120-byte file named prefs, changed at 5000 ms, adds "prefs:120:5000;".
                text += name + ":" + st.size + ":" + st.mtime.getTime() + ";";
            }
        } catch (e) {
        }
        return text;
    };
    store.copy = function() {
        if (store.inFlight) {
            // Many calls during one copy leave a single note; the follow-up compares signatures
            // again, so it writes nothing if the files are the same.
            store.again = true;
            return;
        }
        const signature = store.signature();
        if (signature === store.copied) return;
        store.inFlight = true;
        FS.syncfs(false, function(err) {
            store.inFlight = false;
            if (err) {
                warnOnce("the browser did not keep your progress", err);
            } else {
                // Set only on success, to the signature taken before the copy began: after a
                // failure the next call tries again, and a file changed meanwhile still counts as
                // changed.
                store.copied = signature;
            }
            if (store.again) {
                store.again = false;
                store.copy();
            }
        });
    };
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") store.copy();
    });
    window.addEventListener("pagehide", function() { store.copy(); });
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});

    try {
        FS.mkdir(folder);
    } catch (e) {
    }
    if (typeof indexedDB === "undefined") {
        warnOnce("the browser has no storage for this page", "no IndexedDB");
        // Later calls from the page events and persistIfChanged then do nothing.
        store.copy = function() {};
        _rf_browser_storage_ready();
        return;
    }
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, function(err) {
        if (err) warnOnce("the browser could not read your progress", err);
        // What was just loaded counts as already copied, so the first copy waits for a real
        // change.
        store.copied = store.signature();
        _rf_browser_storage_ready();
    });
});

EM_JS(void, rf_storage_persist, (), {
    if (Module.ringfenceStorage) Module.ringfenceStorage.copy();
});

namespace rf::browser_storage {
namespace {

std::unique_ptr<std::function<void()>>& pendingReady() {
    static std::unique_ptr<std::function<void()>> ready;
    return ready;
}

}  // namespace

void mount(const std::string& folder, std::function<void()> ready) {
    pendingReady() = std::make_unique<std::function<void()>>(std::move(ready));
    rf_storage_mount(folder.c_str());
}

void persistIfChanged() { rf_storage_persist(); }

}  // namespace rf::browser_storage

extern "C" EMSCRIPTEN_KEEPALIVE void rf_browser_storage_ready() {
    // Moved out first, so the slot is empty while the callback runs and a repeated call finds
    // nothing.
    auto ready = std::move(rf::browser_storage::pendingReady());
    if (ready) (*ready)();
}
