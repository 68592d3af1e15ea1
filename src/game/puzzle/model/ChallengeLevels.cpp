/*
 * Loads the indexes of the daily and event pools and answers which level or chapter belongs to a
 * date. A date first becomes a position through ChallengeCalendar, then an entry of the list held
 * here. Initialize has to run before any question by date, since the lists are empty until then.
 */
#include "game/puzzle/model/ChallengeLevels.h"

#include "engine/Resources.h"
#include "game/puzzle/model/ChallengeCalendar.h"
#include "game/ui/log/Log.h"

#include <nlohmann/json.hpp>

void ChallengeLevels::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    _daily.InitializePool(kDailyFolder);
    _events.InitializePool(kEventsFolder);
    const auto text = Engine::Resources::LoadText(LevelsLoader::PoolIndexPath(kEventsFolder));
    if (!text)
        return;
    // The pool's own reading has named an unreadable index already.
    const nlohmann::json index = nlohmann::json::parse(*text, nullptr, false);
    // Parsing without exceptions turns bad text into a discarded value, which is not an object, so
    // this test catches it too.
    if (!index.is_object() || !index.contains("chapters") || !index["chapters"].is_array())
        return;
    for (const auto& entry : index["chapters"]) {
        Chapter chapter;
        chapter.index = static_cast<std::int32_t>(_chapters.size());
        if (entry.is_object() && entry.value("theme", nlohmann::json()).is_string())
            chapter.theme = entry["theme"].get<std::string>();
        if (entry.is_object() && entry.contains("levels") && entry["levels"].is_array())
            for (const auto& level : entry["levels"])
                if (level.is_string())
                    chapter.levels.push_back(level.get<std::string>());
        // Stopping here, not skipping, keeps each index equal to its position in _chapters. If the
        // third of five chapters is empty, the event rotates over the first two.
        if (chapter.levels.empty()) {
            Log::Error("[ChallengeLevels] event chapter " + std::to_string(chapter.index + 1) + " names no levels; the events stop before it");
            break;
        }
        _chapters.push_back(std::move(chapter));
    }
}

std::string ChallengeLevels::DailyLevelName(std::int32_t day) const
{
    return _daily.LevelNameAt(ChallengeCalendar::DailyPoolIndex(day, _daily.levelsCount()));
}

std::optional<ChallengeLevels::Chapter> ChallengeLevels::EventChapter(std::int32_t weekStart) const
{
    const std::int32_t index = ChallengeCalendar::EventChapterIndex(weekStart, static_cast<std::int32_t>(_chapters.size()));
    if (index < 0)
        return std::nullopt;
    return _chapters[static_cast<std::size_t>(index)];
}

// Reading by name uses no index and the name carries its folder, so _daily can read event levels
// as well.
std::optional<GlyphicaLevel> ChallengeLevels::Level(const std::string& name) const { return _daily.LevelDataForLevelWithName(name); }
