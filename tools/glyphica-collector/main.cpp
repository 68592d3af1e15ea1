// glyphica-collector: a local collection endpoint to watch the game's in-house
// analytics events (see the README).

#include "CollectorServer.h"

#include "engine/StrictNumber.h"

#include <pthread.h>
#include <signal.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

// Printed on standard output for --help but on standard error after a failed Parse, so a mistyped
// option puts nothing into the stream of event lines.
constexpr const char* kUsage = R"(usage: glyphica-collector --cert FILE --key FILE [options]

Serves the in-house analytics batches at https://127.0.0.1:PORT/events and
prints every event as one JSON line on standard output; an event whose
insert_id came before prints as {"duplicate": ID, ...} instead.

  --cert FILE        the server's certificate (PEM); the game trusts it with --analytics-ca
  --key FILE         its private key (PEM)
  --port N           the port (default: one the system picks; the first line says which)
  --fail STATUS      answer every batch with STATUS (for example 503 or 400) and take none
  --delay SECONDS    hold each answer this long (the events are taken and printed first)
  --delay-count N    hold only the first N answers
  --api-key KEY      refuse batches that do not carry this key (HTTP 401)
)";

// Reads the arguments as name and value pairs. Prints the reason itself before returning nothing;
// main then only adds the usage. --help is the one option without a value and ends the process
// here.
std::optional<CollectorServer::Options> Parse(int argc, char** argv)
{
    CollectorServer::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::cerr << "glyphica-collector: " << arg << " needs a value (or is unknown)\n";
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like: "--cert --key" makes "--key" the
        // certificate's file name.
        const std::string value = argv[++i];
        // Filled inside the conditions below: a number that is malformed or out of range makes its
        // branch false, so "--port 70000" falls through to the "bad option" message like an
        // unknown name.
        std::optional<std::int64_t> number;
        if (arg == "--cert") {
            options.certificateFile = value;
        } else if (arg == "--key") {
            options.keyFile = value;
        } else if (arg == "--api-key") {
            options.apiKey = value;
        } else if (arg == "--port" && (number = Engine::StrictNumber::Integer(value, 0, 65535))) {
            options.port = static_cast<int>(*number);
        } else if (arg == "--fail" && (number = Engine::StrictNumber::Integer(value, 100, 599))) {
            options.failStatus = static_cast<int>(*number);
        } else if (arg == "--delay" && (number = Engine::StrictNumber::Integer(value, 0, 3600))) {
            options.delay = std::chrono::seconds(*number);
        } else if (arg == "--delay-count" && (number = Engine::StrictNumber::Integer(value, 0, 1000000))) {
            options.delayCount = static_cast<int>(*number);
        } else {
            std::cerr << "glyphica-collector: bad option " << arg << ' ' << value << '\n';
            return std::nullopt;
        }
    }
    // Checked after the loop so that the options can come in any order; an empty value counts as
    // missing.
    if (options.certificateFile.empty() || options.keyFile.empty()) {
        std::cerr << "glyphica-collector: --cert and --key are needed\n";
        return std::nullopt;
    }
    return options;
}

} // namespace

// Exits with 2 for bad options, 1 when the server cannot start, and 0 after a signal has stopped
// it.
int main(int argc, char** argv)
{
    const auto options = Parse(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    // Signals are taken by this thread alone, so stopping runs as ordinary code.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before the serving thread is created, since a new thread inherits the mask.
    // Otherwise that thread could receive the signal, whose default action ends the process
    // without the final counts.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    CollectorServer server(*options, std::cout);
    std::string why;
    if (!server.Bind(why)) {
        std::cerr << "glyphica-collector: " << why << '\n';
        return 1;
    }
    std::thread serving([&server] { server.Serve(); });
    if (!server.AnnounceWhenServing()) {
        // A std::thread destroyed while still joinable terminates the program, so this early
        // return joins as well.
        serving.join();
        std::cerr << "glyphica-collector: the server ended before it took connections\n";
        return 1;
    }
    int signal = 0;
    sigwait(&signals, &signal);
    server.Stop();
    // Joined before the counts are read, so no batch is still being handled by Serve.
    serving.join();
    std::cerr << "glyphica-collector: " << server.events() << " events, " << server.duplicates() << " duplicates\n";
    return 0;
}
