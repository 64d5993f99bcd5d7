#include "engine/platform/browser/browser_storage.hpp"

#include <emscripten.h>

#include <memory>
#include <utility>

extern "C" EMSCRIPTEN_KEEPALIVE void rf_browser_storage_ready();

// The blocks below are JavaScript, which the C++ formatter would break.
// clang-format off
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
                text += name + ":" + st.size + ":" + st.mtime.getTime() + ";";
            }
        } catch (e) {
        }
        return text;
    };
    store.copy = function() {
        if (store.inFlight) {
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
        store.copy = function() {};
        _rf_browser_storage_ready();
        return;
    }
    // Only the folder's own records come back: one keyed elsewhere (/assets/..., or
    // /data/../assets/...) would overwrite the packed files and stop every later visit. Left out
    // of what is read, it is also out of what the next copy keeps.
    const ownRecord = function(key) {
        return key.startsWith(folder + "/") &&
               key.slice(folder.length + 1).split("/").every(function(part) {
                   return part !== "" && part !== "." && part !== "..";
               });
    };
    const reconcile = IDBFS.reconcile;
    IDBFS.reconcile = function(src, dst, callback) {
        if (src.type === "remote") {
            const foreign = Object.keys(src.entries).filter(function(key) { return !ownRecord(key); });
            for (const key of foreign) delete src.entries[key];
            if (foreign.length > 0) {
                console.warn("Ringfence: left out " + foreign.length + " stored record(s) outside " + folder + " (" +
                             foreign.join(", ") + ")");
            }
        }
        return reconcile(src, dst, callback);
    };
    // A database of a newer version (a build since rolled back) does not open at ours: it is used as
    // it is when it holds the files' store, else a fresh one takes its place; either is said once.
    const createFileStore = function(request) {
        const db = request.result;
        const files = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
                          ? request.transaction.objectStore(IDBFS.DB_STORE_NAME)
                          : db.createObjectStore(IDBFS.DB_STORE_NAME);
        if (!files.indexNames.contains("timestamp")) files.createIndex("timestamp", "timestamp", {unique : false});
    };
    const sayOnce = function(key, text) {
        try {
            if (localStorage.getItem(key) === text) return;
            localStorage.setItem(key, text);
        } catch (e) {
        }
        console.warn("Ringfence: " + text);
    };
    IDBFS.getDB = function(name, callback) {
        if (IDBFS.dbs[name]) return callback(null, IDBFS.dbs[name]);
        const opened = function(db) {
            // A newer build in another tab may need it: let go, and open again at the next copy.
            db.onversionchange = function() {
                db.close();
                if (IDBFS.dbs[name] === db) delete IDBFS.dbs[name];
            };
            IDBFS.dbs[name] = db;
            callback(null, db);
        };
        const failed = function(request, event) {
            if (event) event.preventDefault();
            callback(request.error || new Error("IndexedDB did not open " + name));
        };
        const openFresh = function() {
            const removal = indexedDB.deleteDatabase(name);
            removal.onerror = function(event) { failed(removal, event); };
            removal.onsuccess = function() {
                const request = indexedDB.open(name, IDBFS.DB_VERSION);
                request.onupgradeneeded = function() { createFileStore(request); };
                request.onerror = function(event) { failed(request, event); };
                request.onsuccess = function() { opened(request.result); };
            };
        };
        const openAsItIs = function() {
            const request = indexedDB.open(name);
            request.onerror = function(event) { failed(request, event); };
            request.onsuccess = function() {
                const db = request.result;
                let usable = false;
                try {
                    usable = db.transaction([IDBFS.DB_STORE_NAME], "readonly")
                                 .objectStore(IDBFS.DB_STORE_NAME)
                                 .indexNames.contains("timestamp");
                } catch (e) {
                }
                const said = "the browser's store of your progress is of a newer version (" + db.version +
                             ") than this page's (" + IDBFS.DB_VERSION + ")";
                if (usable) {
                    sayOnce("ringfence-store-version", said + "; using it as it is");
                    opened(db);
                } else {
                    db.close();
                    sayOnce("ringfence-store-version", said + " and holds no files this page can read; starting a fresh one");
                    openFresh();
                }
            };
        };
        let request;
        try {
            request = indexedDB.open(name, IDBFS.DB_VERSION);
        } catch (e) {
            return callback(e);
        }
        request.onupgradeneeded = function() { createFileStore(request); };
        request.onsuccess = function() { opened(request.result); };
        request.onerror = function(event) {
            if (request.error && request.error.name === "VersionError") {
                event.preventDefault();
                openAsItIs();
            } else {
                failed(request, event);
            }
        };
    };
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, function(err) {
        if (err) warnOnce("the browser could not read your progress", err);
        store.copied = store.signature();
        _rf_browser_storage_ready();
    });
});

EM_JS(void, rf_storage_persist, (), {
    if (Module.ringfenceStorage) Module.ringfenceStorage.copy();
});
// clang-format on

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
    auto ready = std::move(rf::browser_storage::pendingReady());
    if (ready) (*ready)();
}
