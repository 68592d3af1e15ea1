#pragma once

#include "engine/HandBackQueue.h"
#include "engine/ListenerList.h"
#include "platform/IAppearanceSettings.h"

namespace Platform {

// The colour scheme the browser prefers for pages (the prefers-color-scheme media
// query, which follows the system's), and its changes while the page is open. Each
// answer reaches the game at the start of a frame.
class WebAppearanceSettings final : public IAppearanceSettings {
public:
    WebAppearanceSettings();
    ~WebAppearanceSettings() override;
    WebAppearanceSettings(const WebAppearanceSettings&) = delete;
    WebAppearanceSettings& operator=(const WebAppearanceSettings&) = delete;

    Engine::Subscription Listen(Listener listener) override;

    // The page's word, for every settings object that listens.
    static void Heard(ColorScheme scheme);

private:
    Engine::ListenerList<void(ColorScheme)> _listeners;
    Engine::HandBackQueue _handBacks;
    bool _asked = false;
};

} // namespace Platform
