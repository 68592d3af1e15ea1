#include "app/web/WebStorage.h"

#include <emscripten.h>

namespace {

std::function<void(bool)>& LoadedCallback()
{
    static std::function<void(bool)> callback;
    return callback;
}

// clang-format off
// Paths under the folder are marked changed by wrapping the file system's calls that change files.
EM_JS(void, glyphica_storage_load, (const char* folder), {
    var path = UTF8ToString(folder);
    var storage = Module.glyphicaStorage = { path: path, written: 0, pending: false, running: 0, available: false,
                                             waiting: false, changed: {}, remote: null, mount: null };
    FS.mkdir(path);
    // Every change to the folder goes through one of these.
    var changed = function(file) {
        if (typeof file === "string" && (file === path || file.startsWith(path + "/"))) {
            storage.pending = true;
            storage.changed[file] = true;
        }
    };
    var watch = function(name, pathOf) {
        var original = FS[name];
        FS[name] = function() { changed(pathOf.apply(null, arguments)); return original.apply(FS, arguments); };
    };
    var first = function(file) { return file; };
    ["mknod", "mkdir", "rmdir", "unlink", "truncate"].forEach(function(name) { watch(name, first); });
    watch("rename", function(from, to) { changed(from); return to; });
    watch("write", function(stream) { return stream && stream.path; });
    watch("ftruncate", function(fd) { var stream = FS.getStream(fd); return stream && stream.path; });
    var done = function(stored) {
        storage.pending = false;
        storage.changed = {};
        storage.loadedAt = performance.now();
        _glyphica_storage_loaded(stored ? 1 : 0);
    };
    if (typeof indexedDB === "undefined") { done(false); return; }
    var load = function() {
        try {
            FS.mount(FS.filesystems.IDBFS, {}, path);
            storage.mount = FS.lookupPath(path).node.mount;
        } catch (e) {
            done(false);
            return;
        }
        FS.syncfs(true, function(error) {
            if (error) { err("storage: the saved data cannot be read: " + error); done(false); return; }
            storage.available = true;
            done(true);
            Module.glyphicaStorageLearn();
        });
    };
    // One page at a time owns the folder: two would each write their own copy back over the
    // other's. It holds a lock for as long as it lives; another page says it waits, and loads
    // once the first is gone, from what that one wrote. (A page that is no secure context
    // has no locks, and is not held off.)
    if (!navigator.locks) { load(); return; }
    var name = "glyphica " + path;
    var own = function() { load(); return new Promise(function() {}); };
    navigator.locks.request(name, { ifAvailable: true }, function(lock) {
        if (lock) return own();
        storage.waiting = true;
        if (Module.onGlyphicaStorageInUse) Module.onGlyphicaStorageInUse();
        navigator.locks.request(name, function() {
            storage.waiting = false;
            if (Module.onGlyphicaStorageFree) Module.onGlyphicaStorageFree();
            return own();
        });
    });
    // What the browser holds, so a write-back can send its changes at once (see below).
    Module.glyphicaStorageLearn = function() {
        FS.filesystems.IDBFS.getRemoteSet(storage.mount, function(error, remote) {
            if (!error && !storage.pending) storage.remote = remote;
        });
    };
});

// With what the browser holds known, the changes go out in one transaction whose requests are
// all made before this returns, so a page being left still hands them over; a path changed
// since the last write-back goes again whatever its time stamp says. Without it known (at the
// start, after a failure), the file system's own write-back, which first reads what is held.
EM_JS(void, glyphica_storage_write_back, (), {
    var storage = Module.glyphicaStorage;
    if (!storage || !storage.available || !storage.pending) return;
    var idbfs = FS.filesystems.IDBFS;
    var changed = storage.changed;
    storage.pending = false;
    storage.changed = {};
    var finished = function(error) {
        storage.running--;
        if (!error) { storage.written++; return; }
        err("storage: the data could not be written back: " + error);
        storage.remote = null;
        storage.pending = true;
    };
    if (!storage.remote) {
        storage.running++;
        FS.syncfs(false, function(error) { finished(error); if (!error) Module.glyphicaStorageLearn(); });
        return;
    }
    idbfs.getLocalSet(storage.mount, function(error, local) {
        if (error) { storage.running++; finished(error); return; }
        var held = { type: "remote", db: storage.remote.db, entries: Object.assign({}, storage.remote.entries) };
        Object.keys(changed).forEach(function(file) { delete held.entries[file]; });
        storage.remote = { type: "remote", db: held.db, entries: local.entries };
        storage.running++;
        idbfs.reconcile(local, held, finished);
    });
});
// clang-format on

} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void glyphica_storage_loaded(int stored)
{
    auto loaded = std::move(LoadedCallback());
    if (loaded)
        loaded(stored != 0);
}

EMSCRIPTEN_KEEPALIVE void glyphica_storage_write_back_again() { WebStorage::WriteBack(); }
}

void WebStorage::Load(std::function<void(bool stored)> loaded)
{
    LoadedCallback() = std::move(loaded);
    glyphica_storage_load(kFolder);
}

void WebStorage::WriteBack() { glyphica_storage_write_back(); }
