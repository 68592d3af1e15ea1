/*
 * Brings Firebase up as a chain of service answers: the dependency check, then the id requests and
 * the installation token, whose answer starts the fetch, and last the activation. Progress shows
 * in reactive flags that FirebaseWaiter and the analytics back-end follow. When the waiter calls
 * UpdateConfigs, the mapper reads the activated values through GetConfig and writes them into the
 * records gathered by Inject. Inject must run before Start, which needs the services and the
 * config.
 */
#include "game/core/firebase/FirebaseManager.h"

#include "engine/Logger.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeName.h"
#include "engine/di/DiContainer.h"
#include "game/analytics/core/FirebaseIdKeys.h"
#include "game/analytics/core/IAnalytics.h"
#include "game/core/IAttributeSuffix.h"
#include "game/core/IRemoteConfigsMapper.h"
#include "platform/RuntimePlatform.h"

#include <typeinfo>

using CustomPlugins::AdsAndAnalytics::Firebase::Scripts::FirebaseConfig;
using Modules::Core::Scripts::RemoteConfigs::IAttributeSuffix;
using Modules::Core::Scripts::RemoteConfigs::IRemoteConfigsMapper;
using Modules::Core::Scripts::RemoteConfigs::RemoteFieldBinding;
using Modules::Core::Scripts::RemoteConfigs::RemoteFieldList;

// The weak pointer expires with the manager's own _alive, so a late answer is dropped before
// `this` is touched. A copied manager gets its own _alive, because the copy constructor does not
// take over the other's. Checking first and calling after is enough only while answers arrive on
// the main thread.
template <class Answer>
auto FirebaseManager::WhileAlive(void (FirebaseManager::*step)(Answer))
{
    return [this, alive = std::weak_ptr<char>(_alive), step](Answer answer) {
        if (!alive.expired())
            (this->*step)(answer);
    };
}

template <class Visit>
void FirebaseManager::ForEachRemoteField(Visit visit) const
{
    for (RemoteConfig* record : m_remoteConfigs) {
        RemoteFieldList fields;
        record->AddRemoteFields(fields);
        // Null for a record without a suffix; its markers then keep their plain names. The suffix
        // has to be set before the visit, because visitors look fields up by marker().Name().
        const auto* suffix = dynamic_cast<const IAttributeSuffix*>(record);
        for (const RemoteFieldBinding& field : fields) {
            if (suffix)
                field.marker().SetNameSuffix(suffix);
            visit(*record, field);
        }
    }
}

void FirebaseManager::Inject(Engine::DiContainer& container)
{
    Config = container.Resolve<FirebaseConfig>();
    m_configsMapper = container.Resolve<IRemoteConfigsMapper>();
    m_services = container.Resolve<Platform::IFirebaseServices>();
    m_analytics = container.TryResolve<Quorvane::Core::Platform::Interfaces::IAnalytics>();
    // _authored is keyed by the remote key alone, so two fields with the same key would share one
    // entry, the later one's.
    m_remoteConfigs = container.ResolveAll<RemoteConfig>();
    // Taken before any remote value arrives, so the dump can tell what they changed.
    ForEachRemoteField([this](const RemoteConfig&, const RemoteFieldBinding& field) { _authored[field.marker().Name()] = field.JsonText(); });
}

void FirebaseManager::Start()
{
    if (!m_services || !Config) {
        Engine::Logger::Error("[FirebaseManager] No Firebase services to start; the game runs on its authored values");
        // Going through the failure path raises the token and id flags, so nobody waits for
        // answers to requests that were not made.
        OnDependencies(Platform::DependencyStatus::UnavailableOther);
        return;
    }
    m_services->CheckAndFixDependencies(WhileAlive(&FirebaseManager::OnDependencies));
}

void FirebaseManager::OnDependencies(Platform::DependencyStatus status)
{
    if (status != Platform::DependencyStatus::Available) {
        // Switched off is how the game is set up, not a fault (on the desktop: no remote-configuration address).
        if (status == Platform::DependencyStatus::UnavailableDisabled)
            Engine::Logger::Info("Firebase is switched off here: the game runs on its authored values");
        else
            Engine::Logger::Warning("Could not resolve all Firebase dependencies: " + std::string(Platform::DependencyStatusName(status)));
        IsReady.SetValue(false);
        // No ids will be requested on this path; "received" here means that there is nothing left
        // to wait for.
        IsDeviceTokenReceived.SetValue(true);
        IsAnalyticsIdReceived.SetValue(true);
        return;
    }
    IsReady.SetValue(true);
    FirebaseApp = m_services->DefaultInstance();
    if (!FirebaseApp) {
        Engine::Logger::Error("Error occured while try get FirebaseApp. See console for details");
        IsReady.SetValue(false);
        IsFetchTried.SetValue(true);
        IsDeviceTokenReceived.SetValue(true);
        IsAnalyticsIdReceived.SetValue(true);
        return;
    }
    m_services->SetLogLevel(Engine::LogLevel::Error);
    m_services->SetCrashReportCollectionEnabled(true);
    // Only Android asks for the two ids. Elsewhere the flags go up at once, as no answer will come
    // to raise them.
    if constexpr (Platform::RuntimePlatform::IsAndroid()) {
        m_services->RequestMessagingToken(WhileAlive(&FirebaseManager::OnDeviceToken));
        m_services->RequestAnalyticsInstanceId(WhileAlive(&FirebaseManager::OnAnalyticsInstanceId));
    } else {
        IsDeviceTokenReceived.SetValue(true);
        IsAnalyticsIdReceived.SetValue(true);
    }
    // The fetch hangs on this answer: OnInstallationToken starts it.
    m_services->RequestInstallationAuthToken(true, WhileAlive(&FirebaseManager::OnInstallationToken));
}

void FirebaseManager::OnInstallationToken(const Platform::TaskAnswer<std::string>& answer)
{
    // A failed token only loses the log line; the fetch goes ahead either way. With remote
    // configuration off the chain ends here, and IsFetched and IsFetchTried stay false.
    if (answer.succeeded())
        Engine::Logger::Info("Firebase installation token received");
    if (Config->m_isRemoteConfigEnable)
        m_services->FetchWithoutCache(WhileAlive(&FirebaseManager::OnFetched));
}

void FirebaseManager::OnFetched(Platform::TaskStatus status)
{
    // Activation is asked for even after a failed fetch, and its own answer is ignored. WhileAlive
    // does not fit here, as the callback must also carry the fetch's status.
    m_services->Activate([this, alive = std::weak_ptr<char>(_alive), status](const Platform::TaskAnswer<bool>&) {
        if (alive.expired())
            return;
        // IsFetched must be set before IsFetchTried: FirebaseWaiter wakes on the second and reads
        // the first to tell whether the values may be stale.
        IsFetched.SetValue(status != Platform::TaskStatus::Faulted);
        // GetConfig returns activated values, so the group can be read only from this point on.
        if (IsFetched.Value())
            ReportSegment();
        IsFetchTried.SetValue(true);
    });
}

void FirebaseManager::OnDeviceToken(const Platform::TaskAnswer<std::string>& answer)
{
    // On failure the flag stays down, and FirebaseWaiter goes on after its own three-second limit.
    if (!answer.succeeded())
        return;
    Engine::Logger::Info("Firebase device token received");
    // Stored before the flag goes up, so whoever reacts to the flag finds the token in
    // PlayerPrefs.
    Engine::PlayerPrefs::SetString(FirebaseIdKeys::kDeviceToken, answer.result);
    IsDeviceTokenReceived.SetValue(true);
}

void FirebaseManager::OnAnalyticsInstanceId(const Platform::TaskAnswer<std::string>& answer)
{
    // On failure the flag stays down; the waiter's time-out for the remote values then bounds the
    // wait.
    if (!answer.succeeded())
        return;
    Engine::Logger::Info("FirebaseAnalytics instance id: " + answer.result);
    Engine::PlayerPrefs::SetString(FirebaseIdKeys::kAnalyticsInstanceId, answer.result);
    IsAnalyticsIdReceived.SetValue(true);
}

void FirebaseManager::ReportSegment()
{
    // Config is not null here: Start does not begin the chain without it. A group "b" is sent as
    // ab_segment with segment_name "b"; an empty group sends nothing.
    const std::string group = GetConfig(Config->GroupIdKey);
    if (group.empty() || !m_analytics)
        return;
    const Quorvane::Core::Platform::Analytics::AnalyticsParameters parameters{{"segment_name", group}};
    m_analytics->CustomEvent("ab_segment", &parameters, Quorvane::Core::Platform::Analytics::AnalyticsType::Default, false);
}

std::string FirebaseManager::GetConfig(const std::string& key) const { return m_services ? m_services->GetValue(key) : std::string(); }

std::string FirebaseManager::GetDefaultConfig(const std::string& key) const
{
    // Looks up with find, so asking for an unknown key adds no empty entry.
    const auto found = m_defaultConfigs.find(key);
    return found == m_defaultConfigs.end() ? std::string() : found->second;
}

void FirebaseManager::SetDefaultValue(const std::string& key, const std::string& value) { m_defaultConfigs[key] = value; }

void FirebaseManager::UpdateConfigs(bool isTimeOut)
{
    if (!IsRemoteConfigEnable())
        return;
    // All records are written before the event goes out, so a subscriber never sees a half-applied
    // set. Without a mapper the event is still raised.
    if (m_configsMapper)
        for (RemoteConfig* record : m_remoteConfigs)
            m_configsMapper->SetRemoteConfigsValue(*record);
    EventOnConfigUpdated.OnNext(isTimeOut);
}

void FirebaseManager::HandleRemoteConfigIssue(const std::string& parameterName, const std::string& receivedValue, const std::string& appliedValue)
{
    EventOnConfigIssue.OnNext({{"parameter_name", parameterName}, {"received_value", receivedValue}, {"applied_value", appliedValue}});
}

std::string FirebaseManager::GroupID() const { return IsReady.Value() && Config ? GetConfig(Config->GroupIdKey) : std::string(); }

bool FirebaseManager::IsRemoteConfigEnable() const { return Config && Config->m_isRemoteConfigEnable; }

std::vector<FirebaseManager::RemoteFieldState> FirebaseManager::RemoteFieldStates() const
{
    std::vector<RemoteFieldState> states;
    // A field authored as 10 and remotely set to 15 gives authored "10" and current "15". A key
    // that was not noted in Inject gives an empty authored text.
    ForEachRemoteField([&](const RemoteConfig& record, const RemoteFieldBinding& field) {
        const std::string key = field.marker().Name();
        const auto authored = _authored.find(key);
        states.push_back({Engine::DottedClassName(typeid(record)), field.fieldName(), key,
                          authored == _authored.end() ? std::string() : authored->second, field.JsonText()});
    });
    return states;
}
