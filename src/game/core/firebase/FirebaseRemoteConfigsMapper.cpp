/*
 * Moves remote texts from FirebaseManager into the fields of one record. A text that parses is
 * written and remembered as the last good one; otherwise the remembered text is tried, and if that
 * fails too the field is left alone.
 */
#include "game/core/firebase/FirebaseRemoteConfigsMapper.h"

#include "engine/Logger.h"

#include "game/core/IAttributeSuffix.h"
#include "game/core/IFirebaseRemoteField.h"
#include "game/core/RemoteConfig.h"
#include "game/core/firebase/FirebaseManager.h"

namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts {

using namespace Modules::Core::Scripts::RemoteConfigs;


void FirebaseRemoteConfigsMapper::SetRemoteConfigsValue(RemoteConfig& remoteConfig)
{
    FirebaseManager* manager = FirebaseManager::Instance;
    if (!manager || !manager->IsReady.Value())
        return;
    RemoteFieldList fields;
    remoteConfig.AddRemoteFields(fields);
    const auto* suffix = dynamic_cast<const IAttributeSuffix*>(&remoteConfig);
    for (const RemoteFieldBinding& field : fields) {
        RemoteField& marker = field.marker();
        // Fields marked for another source are passed over untouched.
        if (!dynamic_cast<const IFirebaseRemoteField*>(&marker))
            continue;
        // Must come before Name(), so that the key matches the one FirebaseManager notes for its
        // authored values.
        if (suffix)
            marker.SetNameSuffix(suffix);
        const std::string key = marker.Name();
        const std::string text = manager->GetConfig(key);
        std::any value;
        if (marker.TryParse(text, value)) {
            manager->SetDefaultValue(key, text);
            field.Write(value);
            continue;
        }
        // Say an integer field last took "5" and now receives "abc": 5 is written again and the
        // issue reports "abc" received, "5" applied. The flow then runs on to the warning below,
        // which is logged as well.
        if (marker.TryParse(manager->GetDefaultConfig(key), value)) {
            field.Write(value);
            const std::string applied = field.JsonText();
            // From here on the last good text is the field's JSON text, no longer the text as it
            // was received.
            manager->SetDefaultValue(key, applied);
            manager->HandleRemoteConfigIssue(key, text, applied);
        }
        // An empty text is a key the service does not know.
        if (!text.empty())
            Engine::Logger::Warning("[RemoteConfig] " + key + " " + Engine::Logger::Quoted(text) + " is refused (not " + marker.Expected() + "); it stays "
                                    + field.JsonText());
    }
}

} // namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts
