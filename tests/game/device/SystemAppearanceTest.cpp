/*
 * Follows the system's colour preference through SystemAppearance and counts the changes it
 * announces. A scripted settings service passes each stated preference to its listeners, and the
 * appearance reduces the three possible answers to Light or Dark. The service has to be handed
 * over before Initialize, and Light applies until it has said something.
 */
#include "game/device/SystemAppearance.h"

#include "engine/ListenerList.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Preference = Platform::IAppearanceSettings::ColorScheme;
using Scheme = SystemAppearance::ColorScheme;

// The system's settings as the test says them.
class ScriptedAppearance final : public Platform::IAppearanceSettings {
public:
    Engine::Subscription Listen(Listener listener) override { return listeners.Add(std::move(listener)); }
    void Say(ColorScheme scheme) { listeners.CallAll(scheme); }

    Engine::ListenerList<void(ColorScheme)> listeners;
};

TEST(SystemAppearance, DarkOnlyWhenTheSystemPrefersDarkAndChangesAreTold)
{
    Engine::Runtime runtime;
    const auto system = std::make_shared<ScriptedAppearance>();
    SystemAppearance& appearance = *SystemAppearance::Instance();
    appearance.UseService(system);
    appearance.Initialize();
    int changes = 0;
    const Engine::Subscription listening = SystemAppearance::OnColorSchemeChanged.Subscribe([&changes] { ++changes; });
    EXPECT_EQ(appearance.colorScheme(), Scheme::Light) << "before any answer";

    // The change counts are cumulative and rise only when the resulting scheme differs. The first
    // PreferLight leaves Light as it was, so 0; a repeated PreferDark stays at 1; NoPreference
    // means Light and so counts as change 2.
    const struct {
        Preference said;
        Scheme followed;
        int changes;
    } steps[] = {
        {Preference::PreferLight, Scheme::Light, 0}, {Preference::PreferDark, Scheme::Dark, 1},
        {Preference::PreferDark, Scheme::Dark, 1},   {Preference::NoPreference, Scheme::Light, 2},
        {Preference::PreferDark, Scheme::Dark, 3},   {Preference::PreferLight, Scheme::Light, 4},
    };
    for (const auto& step : steps) {
        system->Say(step.said);
        EXPECT_EQ(appearance.colorScheme(), step.followed) << static_cast<int>(step.said);
        EXPECT_EQ(changes, step.changes) << static_cast<int>(step.said);
    }
}

} // namespace
