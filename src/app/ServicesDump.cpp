#include "app/ServicesDump.h"

#include "engine/TypeName.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/core/AdsAnalytics.h"
#include "game/analytics/core/AnalyticsManager.h"
#include "game/analytics/core/AnalyticsValueConverter.h"
#include "game/core/AbstractWaiter.h"
#include "game/core/CoreLoader.h"
#include "game/core/ProjectContext.h"
#include "game/core/WaitersController.h"
#include "game/core/firebase/FirebaseManager.h"
#include "platform/IAmplitudeClient.h"

#include <typeinfo>

namespace {

using Modules::Core::Platform::Waiters::AbstractWaiter;

const char* StateName(AbstractWaiter::State state)
{
    switch (state) {
    case AbstractWaiter::State::NotStarted: return "notStarted";
    case AbstractWaiter::State::Running: return "running";
    case AbstractWaiter::State::Completed: return "completed";
    }
    return "notStarted";
}

std::string ClassName(const std::type_info& type)
{
    const std::string dotted = Engine::DottedClassName(type);
    return dotted.substr(dotted.rfind('.') + 1);
}

} // namespace

nlohmann::json ServicesDump::Loading(Quorvane::Core::Installers::ProjectContext& services)
{
    Engine::DiContainer& container = services.container();
    const auto* loader = container.TryResolve<Modules::Core::Loading::Scripts::CoreLoader>();
    nlohmann::json waiters = nlohmann::json::array();
    // The controller lists the waiters in the order they run, once the loading has begun.
    if (const auto* controller =
            dynamic_cast<const Modules::Core::Loading::Scripts::WaitersController*>(container.TryResolve<Modules::Core::Platform::Interfaces::IWaitersController>()))
        for (const auto* waiter : controller->Waiters) {
            nlohmann::json entry{{"name", ClassName(typeid(*waiter))}, {"order", waiter->Order()}};
            if (const auto* common = dynamic_cast<const AbstractWaiter*>(waiter)) {
                entry["state"] = StateName(common->state());
                if (common->state() == AbstractWaiter::State::Completed)
                    entry["result"] = common->result();
            }
            waiters.push_back(std::move(entry));
        }
    return {{"completed", loader && loader->loadingCompleted()}, {"waiters", std::move(waiters)}};
}

nlohmann::json ServicesDump::RemoteConfig(Quorvane::Core::Installers::ProjectContext& services)
{
    const FirebaseManager* manager = services.container().TryResolve<FirebaseManager>();
    if (!manager)
        return nullptr;
    nlohmann::json values = nlohmann::json::object();
    nlohmann::json changed = nlohmann::json::array();
    for (const FirebaseManager::RemoteFieldState& field : manager->RemoteFieldStates()) {
        if (const std::string value = manager->GetConfig(field.key); !value.empty())
            values[field.key] = value;
        if (field.current != field.authored)
            changed.push_back({{"record", field.record}, {"field", field.field}, {"key", field.key}, {"from", field.authored}, {"to", field.current}});
    }
    if (manager->Config)
        if (const std::string group = manager->GetConfig(manager->Config->GroupIdKey); !group.empty())
            values[manager->Config->GroupIdKey] = group;
    return {{"ready", manager->IsReady.Value()},
            {"fetched", manager->IsFetched.Value()},
            {"fetchTried", manager->IsFetchTried.Value()},
            {"values", std::move(values)},
            {"changed", std::move(changed)}};
}

nlohmann::json ServicesDump::Analytics(Quorvane::Core::Installers::ProjectContext& services)
{
    using Quorvane::Core::Platform::Analytics::AnalyticsEvent;
    using Quorvane::Core::Platform::Analytics::AnalyticsValueConverter;
    const auto entry = [](const AnalyticsEvent& event) {
        return nlohmann::json{{"name", event.Name()}, {"parameters", AnalyticsValueConverter::ToJson(event.Parameters())}};
    };
    nlohmann::json backends = nlohmann::json::object();
    if (const auto* facade = services.container().TryResolve<CustomPlugins::AdsAndAnalytics::Ads::Scripts::AdsAnalytics>())
        for (const auto* manager : facade->managers()) {
            nlohmann::json last = nlohmann::json::array(), waiting = nlohmann::json::array();
            for (const auto& event : manager->LastSentEvents())
                last.push_back(entry(*event));
            for (const AnalyticsEvent& event : manager->AwaitingAnalyticsEvents)
                waiting.push_back(entry(event));
            backends[std::string(LowerCaseName(manager->GetAnalyticsType()))] = {
                {"initialized", manager->IsInitialized()}, {"last", std::move(last)}, {"waiting", std::move(waiting)}};
        }
    const AnalyticsManager* game = AnalyticsManager::Instance();
    const auto& inhouse = services.platformServices().amplitude;
    return {{"initialized", game && game->initialized()},
            {"delayed", game ? game->delayedEvents() : 0},
            {"backends", std::move(backends)},
            {"inhouseQueue", inhouse ? nlohmann::json(inhouse->QueuedEventCount()) : nlohmann::json()}};
}
