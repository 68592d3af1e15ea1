#include "app/web/WebStorage.h"

#include <emscripten.h>

namespace {

std::function<void(bool)>& LoadedCallback()
{
    static std::function<void(bool)> callback;
    return callback;
}

// clang-format off
EM_JS(void, glyphica_storage_load, (const char* folder), {
    var path = UTF8ToString(folder);
    var storage = Module.glyphicaStorage = { path: path, written: 0, pending: false, running: false, again: false, available: false };
    FS.mkdir(path);
    var inFolder = function(file) { return file === path || file.startsWith(path + "/"); };
    var changed = function(file) { if (inFolder(file)) storage.pending = true; };
    FS.trackingDelegate.onWriteToFile = changed;
    FS.trackingDelegate.onMakeDirectory = changed;
    FS.trackingDelegate.onMovePath = function(from, to) { changed(from); changed(to); };
    FS.trackingDelegate.onDeletePath = changed;
    var done = function(stored) { storage.pending = false; _glyphica_storage_loaded(stored ? 1 : 0); };
    if (typeof indexedDB === "undefined") { done(false); return; }
    try {
        FS.mount(FS.filesystems.IDBFS, {}, path);
    } catch (e) {
        done(false);
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) { err("storage: the saved data cannot be read: " + error); done(false); return; }
        storage.available = true;
        done(true);
    });
});

EM_JS(void, glyphica_storage_write_back, (), {
    var storage = Module.glyphicaStorage;
    if (!storage || !storage.available || !storage.pending) return;
    if (storage.running) { storage.again = true; return; }
    storage.running = true;
    storage.pending = false;
    FS.syncfs(false, function(error) {
        storage.running = false;
        if (error) { err("storage: the data could not be written back: " + error); storage.pending = true; }
        else storage.written++;
        if (storage.again) { storage.again = false; _glyphica_storage_write_back_again(); }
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
