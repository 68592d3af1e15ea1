#include "app/AppSession.h"
#include "app/HeadlessDriver.h"
#include "app/LaunchOptions.h"

#include "engine/Logger.h"
#include "game/progress/SavesManager.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

namespace {

// The headless screen matches the window's default: a phone in portrait.
constexpr int kPhoneWidth = 540;
constexpr int kPhoneHeight = 1170;

int RunHeadless(const LaunchOptions& options)
{
    std::ifstream file;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            Engine::Logger::Error("cannot read script " + options.script);
            return 2;
        }
    }
    AppSession session(options, nullptr);
    session.SetScreenSize(kPhoneWidth, kPhoneHeight);
    HeadlessDriver driver(session.runtime(), std::cout);
    // Until the game manager exists, the driver starts the saves the way it will.
    SavesManager::Instance()->Initialize();
    driver.AddDumpMember("saves", [] {
        const SavesData* saves = SavesManager::saves();
        return saves ? nlohmann::json::parse(saves->ToJson()) : nlohmann::json();
    });
    const int failures = driver.Run(options.script == "-" ? std::cin : file);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const LaunchOptions options = LaunchOptions::Parse(argc, argv);
    if (options.help) {
        std::cout << LaunchOptions::Usage();
        return 0;
    }
    if (!options.errors.empty()) {
        for (const auto& error : options.errors)
            std::cerr << "glyphica: " << error << '\n';
        std::cerr << LaunchOptions::Usage();
        return 2;
    }
    if (options.headless)
        return RunHeadless(options);
    std::cerr << "glyphica: the window front end is not in this build yet; run with --headless\n";
    return 2;
}
