#pragma once

#include "engine/HandBackQueue.h"
#include "engine/ListenerList.h"
#include "platform/IAppearanceSettings.h"

#include <string>
#include <thread>

namespace Platform {

// The colour scheme of a Linux desktop, from the freedesktop settings portal on
// the session bus (org.freedesktop.portal.Settings: ReadOne, or Read on a
// portal older than it, of org.freedesktop.appearance color-scheme, then its
// SettingChanged signal). A worker thread of its own does all D-Bus traffic and
// hands each answer back to the main thread. No session bus, no portal, or a
// portal without the setting is no preference, said in one line; an answer that
// is not a colour scheme is no preference too, in a warning.
class DesktopAppearanceSettings final : public IAppearanceSettings {
public:
    // `busAddress` empty: the user's session bus.
    explicit DesktopAppearanceSettings(std::string busAddress = {});
    ~DesktopAppearanceSettings() override;
    DesktopAppearanceSettings(const DesktopAppearanceSettings&) = delete;
    DesktopAppearanceSettings& operator=(const DesktopAppearanceSettings&) = delete;

    Engine::Subscription Listen(Listener listener) override;

private:
    struct Bus;

    void Work();
    // Any thread: the listener hears `scheme` on the main thread.
    void Answer(ColorScheme scheme);
    // Any thread: no preference, for the reason given in one line.
    void Unknown(const std::string& why);

    const std::string _busAddress;
    Engine::ListenerList<void(ColorScheme)> _listeners;
    Engine::HandBackQueue _handBacks;
    int _stop = -1; // an eventfd the destructor signals
    std::thread _worker;
};

} // namespace Platform
