/*
 * Builds the complete set of game services for a test and gives access to them and to the fakes
 * beneath. SetUp binds the store and the clock to the runtime, StartServices then creates the
 * ProjectContext from the fakes and runs one frame, and the accessors resolve from its container,
 * so they need StartServices to have run. The fakes and the store belong to the fixture and not to
 * the runtime: they survive NewRuntime, which is how saved data carries over to a later launch,
 * while the fakes' recordings keep growing.
 */
#pragma once

#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/attribution/AnalyticsModel.h"
#include "game/analytics/core/AdsAnalytics.h"
#include "game/analytics/core/AnalyticsManager.h"
#include "game/analytics/ua/UAEventsController.h"
#include "game/core/firebase/FirebaseConfig.h"
#include "game/core/firebase/FirebaseManager.h"
#include "game/progress/SavesManager.h"
#include "game/progress/TimeManager.h"
#include "game/wiring/ProjectContext.h"
#include "platform/IFirebaseServices.h"
#include "support/FakeAmplitudeClient.h"
#include "support/FakeAppsFlyerSdk.h"
#include "support/FakeByteBrewSdk.h"
#include "support/FakeDeviceClock.h"
#include "support/FakeFacebookSdk.h"
#include "support/FakeFirebaseAnalytics.h"
#include "support/FakeNetworkReachability.h"
#include "support/FrameLoop.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game's services as the front ends start them, over recording SDKs, an
// in-memory store and a clock the test sets; the Firebase services are not
// there (no address), so the test says when Firebase is ready.
class AnalyticsTestBase : public testing::Test {
protected:
    using AnalyticsType = Quorvane::Core::Platform::Analytics::AnalyticsType;
    using AnalyticsStatus = Quorvane::Core::Platform::Analytics::AnalyticsStatus;
    using AnalyticsParameters = Quorvane::Core::Platform::Analytics::AnalyticsParameters;
    using AnalyticsEvent = Quorvane::Core::Platform::Analytics::AnalyticsEvent;
    using Backend = Quorvane::Core::Platform::Analytics::AnalyticsManager;
    using AdsAnalytics = CustomPlugins::AdsAndAnalytics::Ads::Scripts::AdsAnalytics;
    using UAEventsController = CustomPlugins::AdsAndAnalytics::Ads::Scripts::UAEventsController;
    using ProjectContext = Quorvane::Core::Installers::ProjectContext;

    // Both bindings belong to one runtime object and are made before a service can read a save or
    // the time. NewRuntime has to repeat them for its fresh runtime.
    void SetUp() override
    {
        Engine::PlayerPrefs::Use(*runtime, _store);
        TimeManager::UseDeviceClock(*runtime, deviceClock);
    }

    // The services go before the runtime they run on, and both go while the fakes, the log capture
    // and the store still exist, rather than leaving it to the order of the members.
    void TearDown() override
    {
        context.reset();
        runtime.reset();
    }

    // Starts the services; the templates wake at once and start in the next frame.
    void StartServices(std::shared_ptr<Platform::IFirebaseServices> firebase = Platform::IFirebaseServices::ForThisDevice({}))
    {
        ProjectContext::PlatformServices services;
        services.firebase = std::move(firebase);
        services.firebaseAnalytics = firebaseSdk;
        services.amplitude = inhouseSdk;
        services.appsFlyer = appsFlyerSdk;
        services.facebook = facebookSdk;
        services.byteBrew = byteBrewSdk;
        services.reachability = reachability;
        // The new context is built before the assignment destroys an old one, so a second start
        // should go through NewRuntime, which resets the context first.
        context = std::make_unique<ProjectContext>(std::move(services));
        context->Start();
        frames->Frame();
    }

    // The end of a run and a fresh runtime over the same store: the services,
    // shared instances and settings of the last run are gone.
    void NewRuntime()
    {
        context.reset();
        // Reset on its own line so that the old runtime is gone before the next is made; a plain
        // assignment would have both alive for a moment.
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>();
        Engine::PlayerPrefs::Use(*runtime, _store);
        TimeManager::UseDeviceClock(*runtime, deviceClock);
        // The previous loop was built on the runtime just destroyed, so it is replaced as well.
        frames.emplace(*runtime);
    }
    // A new launch over the same store.
    void Relaunch()
    {
        // Starts again with the default Firebase argument. Recordings of the earlier launch are
        // still in the fakes.
        NewRuntime();
        StartServices();
    }

    // Dereferences the context, which is null until StartServices has run.
    Engine::DiContainer& container() { return context->container(); }
    AdsAnalytics& analytics() { return *container().Resolve<AdsAnalytics>(); }
    UAEventsController& uaEvents() { return *container().Resolve<UAEventsController>(); }
    Ads::Data::AnalyticsModel& model() { return *container().Resolve<Ads::Data::AnalyticsModel>(); }
    FirebaseManager& firebaseManager() { return *container().Resolve<FirebaseManager>(); }

    Backend& backend(AnalyticsType type)
    {
        // Looks for an exact match among the registered back ends, so a combination such as
        // Default finds nothing and ends in the exception, as does a back end that was
        // deactivated.
        for (Backend* manager : analytics().managers())
            if (manager->GetAnalyticsType() == type)
                return *manager;
        throw std::runtime_error("no back-end of that type");
    }

    // The game's facade, started as the game manager starts it.
    AnalyticsManager& game()
    {
        // This is the game's own class of that name, not the back-end base class, which goes by
        // Backend in this fixture.
        AnalyticsManager& manager = *AnalyticsManager::Instance();
        manager.Initialize();
        return manager;
    }

    // The names of events recorded as (name, parameters) pairs, in order.
    template <class Events> static std::vector<std::string> NamesOf(const Events& events)
    {
        std::vector<std::string> names;
        for (const auto& [name, parameters] : events)
            names.push_back(name);
        return names;
    }
    std::vector<std::string> InhouseNames() const { return NamesOf(inhouseSdk->events); }
    std::vector<std::string> ByteBrewNames() const { return NamesOf(byteBrewSdk->events); }

    std::shared_ptr<FakeDeviceClock> deviceClock = std::make_shared<FakeDeviceClock>();
    // A short name for the same object the runtime reads, so changing clock moves the game's time.
    // It needs deviceClock to be declared before it.
    FakeDeviceClock& clock = *deviceClock;
    std::shared_ptr<FakeFirebaseAnalytics> firebaseSdk = std::make_shared<FakeFirebaseAnalytics>();
    std::shared_ptr<FakeAmplitudeClient> inhouseSdk = std::make_shared<FakeAmplitudeClient>();
    std::shared_ptr<FakeAppsFlyerSdk> appsFlyerSdk = std::make_shared<FakeAppsFlyerSdk>();
    std::shared_ptr<FakeFacebookSdk> facebookSdk = std::make_shared<FakeFacebookSdk>();
    std::shared_ptr<FakeByteBrewSdk> byteBrewSdk = std::make_shared<FakeByteBrewSdk>();
    std::shared_ptr<FakeNetworkReachability> reachability = std::make_shared<FakeNetworkReachability>();
    LogCapture log;
    std::unique_ptr<Engine::Runtime> runtime = std::make_unique<Engine::Runtime>();
    // Optional so that NewRuntime can rebuild it in place, and declared after runtime because its
    // initializer uses it.
    std::optional<FrameLoop> frames{std::in_place, *runtime};
    std::unique_ptr<ProjectContext> context;

private:
    // Every runtime of a test gets this one store, so preferences written in one launch are there
    // in the next.
    std::shared_ptr<Engine::PreferenceStore> _store = Engine::PreferenceStore::InMemory();
};
