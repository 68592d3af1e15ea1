#pragma once

#include <functional>
#include <string>

// The player's data folder in the browser: a folder of emscripten's file system kept in
// IndexedDB (IDBFS). Load() fills it from the browser's storage before the game opens
// anything in it; every write to it marks it, and WriteBack() copies what changed back in
// one IndexedDB transaction, so the browser holds either the previous state or the new one,
// never half of it. One page of the site at a time owns the folder (the desktop's lock on
// its data folder, as a lock of the browser's): a second tab waits, telling the page
// (`Module.onGlyphicaStorageInUse`, then `onGlyphicaStorageFree`), and loads once the first
// is closed. The page reads `Module.glyphicaStorage` for what has been written back
// (`written`: completed write-backs; `pending`: changes not yet handed over; `running`:
// write-backs handed over, not yet complete) and whether it waits for another page (`waiting`).
class WebStorage {
public:
    static constexpr const char* kFolder = "/data";

    // Mounts the folder and fills it, once no other page owns it; `loaded` runs once that is
    // done, with false when the browser gives no storage (the folder then lives in memory for
    // this visit only).
    static void Load(std::function<void(bool stored)> loaded);
    // Starts writing back what changed since the last write-back, if anything did.
    static void WriteBack();
};
