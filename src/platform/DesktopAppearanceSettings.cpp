/*
 * Asks the settings portal for the desktop's colour scheme and follows its changes. The first
 * Listen starts a worker thread running Work, which opens the bus, subscribes to changes, reads
 * the current value and then serves signals until the stop descriptor is signalled or the
 * connection goes. Each result, known or not, ends in Answer, which posts it through the hand-back
 * queue to the listeners. The bus is used by the worker alone; the eventfd is how the destructor
 * reaches it.
 */
#include "platform/DesktopAppearanceSettings.h"

#include "engine/Logger.h"
#include "platform/SdBusLibrary.h"
#include "platform/SessionBus.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace Platform {

namespace {

constexpr const char* kService = "org.freedesktop.portal.Desktop";
constexpr const char* kPath = "/org/freedesktop/portal/desktop";
constexpr const char* kInterface = "org.freedesktop.portal.Settings";
constexpr const char* kNamespace = "org.freedesktop.appearance";
constexpr const char* kKey = "color-scheme";
constexpr const char* kNotFound = "org.freedesktop.portal.Error.NotFound";
// The portal's changes, of this one setting only.
constexpr const char* kChanges = "type='signal',sender='org.freedesktop.portal.Desktop',path='/org/freedesktop/portal/desktop',"
                                 "interface='org.freedesktop.portal.Settings',member='SettingChanged',"
                                 "arg0='org.freedesktop.appearance',arg1='color-scheme'";
// A portal that takes longer than this is treated as absent.
constexpr std::uint64_t kCallTimeoutMicroseconds = 2'000'000;
// A value inside a variant, or inside two (what Read answers).
constexpr int kMostVariants = 2;

using ColorScheme = IAppearanceSettings::ColorScheme;

// sd-bus, loaded by the time a bus is open (SessionBus::Open), which everything here needs first.
const SdBusLibrary& Sd() { return *SdBusLibrary::Load(); }

// The scheme the value at the message's read position gives; nullopt when it is not a number.
std::optional<ColorScheme> SchemeIn(sd_bus_message* message)
{
    // Unwraps variants until a plain value is next. An answer of variant, variant, uint32 1 enters
    // twice and gives PreferDark; a third nested variant fails the uint32 test below and gives
    // nullopt, so the loop is bounded.
    for (int variants = 0;; ++variants) {
        char type = 0;
        const char* contents = nullptr;
        if (Sd().message_peek_type(message, &type, &contents) <= 0)
            return std::nullopt;
        if (type == SD_BUS_TYPE_VARIANT && variants < kMostVariants) {
            if (Sd().message_enter_container(message, SD_BUS_TYPE_VARIANT, contents) < 0)
                return std::nullopt;
            continue;
        }
        std::uint32_t value = 0;
        if (type != SD_BUS_TYPE_UINT32 || Sd().message_read_basic(message, SD_BUS_TYPE_UINT32, &value) < 0)
            return std::nullopt;
        // Values the portal may add later count as no preference.
        return value == 1 ? ColorScheme::PreferDark : value == 2 ? ColorScheme::PreferLight : ColorScheme::NoPreference;
    }
}

// Milliseconds until sd-bus's next deadline (absolute, on the monotonic clock); -1 for none.
int MillisecondsUntil(std::uint64_t deadline)
{
    // sd-bus reports UINT64_MAX when it has no deadline, and poll takes -1 as waiting without
    // limit.
    if (deadline == UINT64_MAX)
        return -1;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t current = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000;
    // Rounded up, so poll doesn't wake just before the deadline and spin: 1500 microseconds left
    // gives (1500 + 999) / 1000 = 2 ms. The cap of 60 seconds keeps the value within int; waking
    // early costs only one more turn of Serve's loop, which works the wait out again.
    return deadline <= current ? 0 : static_cast<int>(std::min<std::uint64_t>((deadline - current + 999) / 1000, 60'000));
}

} // namespace

// The worker's connection.
struct DesktopAppearanceSettings::Bus {
    DesktopAppearanceSettings& owner;
    // Owned: closed by the destructor. Null when the bus could not be opened, and then Work calls
    // none of the methods below.
    sd_bus* bus = nullptr;
    sd_bus_slot* changes = nullptr;

    ~Bus()
    {
        if (!bus)
            return;
        // The match goes before the connection it belongs to. The slot is still null if add_match
        // failed, which unref accepts.
        Sd().slot_unref(changes);
        Sd().flush_close_unref(bus);
    }

    // Before the first read, so no change in between goes unheard.
    void ListenForChanges()
    {
        // `this` is handed to sd-bus as the callback's context, so the Bus must stay at one
        // address while the match exists; Work keeps it as a local. A failure is only logged, and
        // the first read still goes ahead.
        const int result = Sd().add_match(bus, &changes, kChanges, &Bus::Changed, this);
        if (result < 0)
            Engine::Logger::Warning("[Appearance] Changes of the desktop's colour scheme will go unheard (error " +
                                    std::to_string(-result) + ")");
    }

    // Asks once for the current value, blocking the worker. Each way out gives the owner exactly
    // one answer, so listeners hear something even when the portal is missing.
    void Read()
    {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        int result = Sd().call_method(bus, kService, kPath, kInterface, "ReadOne", &error, &reply, "ss", kNamespace, kKey);
        // A portal older than ReadOne has only Read.
        if (result < 0 && Sd().error_has_name(&error, SD_BUS_ERROR_UNKNOWN_METHOD)) {
            // The error must be empty again before it is passed to a second call.
            Sd().error_free(&error);
            result = Sd().call_method(bus, kService, kPath, kInterface, "Read", &error, &reply, "ss", kNamespace, kKey);
        }
        if (result >= 0)
            Take(reply, "its answer");
        else if (Sd().error_has_name(&error, SD_BUS_ERROR_SERVICE_UNKNOWN))
            owner.Unknown("no settings portal on the session bus");
        else if (Sd().error_has_name(&error, kNotFound))
            owner.Unknown("the settings portal offers none");
        else
            owner.Unknown("the settings portal did not answer: " + SessionBus::Reason(result, error));
        Sd().message_unref(reply);
        Sd().error_free(&error);
    }

    // The message must be positioned at the value: the start of a reply, or past the two names of
    // a change signal.
    void Take(sd_bus_message* value, const char* what)
    {
        const std::optional<ColorScheme> scheme = SchemeIn(value);
        if (!scheme)
            Engine::Logger::Warning(std::string("[Appearance] The settings portal's colour scheme in ") + what +
                                    " is not a number; no preference");
        owner.Answer(scheme.value_or(ColorScheme::NoPreference));
    }

    // Runs on the worker, from within process() in Serve. Returning 0 leaves the message open to
    // other handlers and reports no failure.
    static int Changed(sd_bus_message* message, void* self, sd_bus_error*)
    {
        const char* ns = nullptr;
        const char* key = nullptr;
        // Reading the two strings also moves the read position on to the new value, where Take
        // expects it. The names are compared only once the read has succeeded, as they are null
        // before.
        if (Sd().message_read(message, "ss", &ns, &key) >= 0 && std::strcmp(ns, kNamespace) == 0 && std::strcmp(key, kKey) == 0)
            static_cast<Bus*>(self)->Take(message, "a change");
        return 0;
    }

    // Signals until `stop` is signalled or the connection goes.
    void Serve(int stop)
    {
        while (true) {
            int result = 0;
            // Drained until nothing is left before polling: messages sd-bus has already taken off
            // the socket would not make its descriptor readable again.
            while ((result = Sd().process(bus, nullptr)) > 0) {
            }
            if (result < 0) {
                Engine::Logger::Info("[Appearance] The session bus went away; the desktop's colour scheme stays as last heard");
                return;
            }
            std::uint64_t deadline = UINT64_MAX;
            Sd().get_timeout(bus, &deadline);
            const int events = Sd().get_events(bus);
            // If sd-bus cannot say which events it wants, incoming data is still waited for.
            pollfd waits[2] = {{Sd().get_fd(bus), static_cast<short>(events < 0 ? POLLIN : events), 0}, {stop, POLLIN, 0}};
            if (poll(waits, 2, MillisecondsUntil(deadline)) < 0 && errno != EINTR)
                return;
            // The eventfd is never read, so a stop signalled while the worker was still opening
            // the bus or reading is found here at the first poll.
            if (waits[1].revents & POLLIN)
                return;
        }
    }
};

std::shared_ptr<IAppearanceSettings> IAppearanceSettings::ForThisDevice() { return std::make_shared<DesktopAppearanceSettings>(); }

DesktopAppearanceSettings::DesktopAppearanceSettings(std::string busAddress)
    : _busAddress(std::move(busAddress)), _stop(eventfd(0, EFD_CLOEXEC))
{
}

DesktopAppearanceSettings::~DesktopAppearanceSettings()
{
    if (_worker.joinable()) {
        const std::uint64_t one = 1;
        // The worker polls this descriptor; a write cannot fail short of a broken descriptor.
        [[maybe_unused]] const ssize_t written = write(_stop, &one, sizeof one);
        // Joined before the descriptor is closed, as the worker may still be polling it.
        _worker.join();
    }
    if (_stop >= 0)
        close(_stop);
}

Engine::Subscription DesktopAppearanceSettings::Listen(Listener listener)
{
    // A thread stays joinable after Work has returned, so at most one worker is ever started, even
    // if it ended early for want of a bus.
    const bool first = _listeners.empty() && !_worker.joinable();
    // Added before the worker starts, so its first answer finds the listener in place.
    Engine::Subscription subscription = _listeners.Add(std::move(listener));
    if (!first)
        return subscription;
    if (_stop < 0)
        Unknown("no way to stop a worker (error " + std::to_string(errno) + ")");
    else
        _worker = std::thread([this] { Work(); });
    return subscription;
}

void DesktopAppearanceSettings::Work()
{
    std::string why;
    // Local to the worker: its destructor closes the connection on this same thread when Work
    // returns.
    Bus bus{*this, SessionBus::Open(_busAddress, kCallTimeoutMicroseconds, why)};
    if (!bus.bus) {
        Unknown(why);
        return;
    }
    bus.ListenForChanges();
    bus.Read();
    bus.Serve(_stop);
}

void DesktopAppearanceSettings::Unknown(const std::string& why)
{
    Engine::Logger::Info("[Appearance] The desktop's colour scheme is not known (" + why + "); no preference");
    Answer(ColorScheme::NoPreference);
}

void DesktopAppearanceSettings::Answer(ColorScheme scheme)
{
    // The list is touched only inside the posted call, never by the worker itself, so it needs no
    // lock.
    _handBacks.Post([this, scheme] { _listeners.CallAll(scheme); });
}

} // namespace Platform
