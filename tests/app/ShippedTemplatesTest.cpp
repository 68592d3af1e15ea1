/*
 * Loads each JSON template in the shipped folder with the components a run registers, and fails on
 * a null result or on a single log line.
 */
#include "app/EngineShowcase.h"

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/wiring/GameComponents.h"
#include "platform/HouseAdNetwork.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Every description the game ships reads cleanly with the components and themes of a run.
TEST(ShippedTemplatesTest, EveryTemplateReadsWithoutAWord)
{
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Resources::Root() / "Templates")) {
        if (entry.path().extension() != ".json")
            continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        // A new runtime for each template, so nothing loaded or registered for one can hide a
        // problem in the next.
        Engine::Runtime runtime;
        Engine::TemplateLibrary& templates = Engine::TemplateLibrary::Of(runtime);
        GameComponents::Register(templates);
        Platform::HouseAdNetwork::RegisterViews(templates.registry());
        EngineShowcase::Register(templates.registry());
        // Starts after the registrations, so what is caught comes from loading.
        LogCapture log;
        EXPECT_NE(templates.Load(name), nullptr);
        EXPECT_TRUE(log.lines().empty()) << (log.lines().empty() ? "" : log.lines().front().text);
        ++read;
    }
    // Without this an empty folder would pass, having checked nothing.
    EXPECT_GE(read, 10);
}

} // namespace
