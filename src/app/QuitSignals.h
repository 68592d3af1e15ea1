#pragma once

// SIGTERM, SIGINT and SIGHUP taken as a request to quit: the front ends then end the run
// the way a phone ends an application (focus lost and paused first, so progress is
// written) instead of the process dying mid-frame.
class QuitSignals {
public:
    // Once, before the runtime starts. No SA_RESTART: a blocking read of the script is
    // interrupted so the driver sees the request at once.
    static void Install();
    static bool Received();

    // Blocks until a quit signal arrives (true) or Release is called (false), for a
    // thread that wakes a front end sleeping in its event wait.
    static bool Wait();
    static void Release();
};
