#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

LaunchOptions Parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "glyphica");
    return LaunchOptions::Parse(static_cast<int>(args.size()), args.data());
}

TEST(LaunchOptionsTest, TheRendererIsChosenByName)
{
    using Renderer = Engine::SdlWindow::Renderer;
    const struct {
        std::vector<const char*> args;
        std::optional<Renderer> renderer;
        const char* error; // null: none
    } cases[] = {
        {{}, std::nullopt, nullptr},
        {{"--renderer", "software"}, Renderer::Software, nullptr},
        {{"--renderer", "accelerated"}, Renderer::Accelerated, nullptr},
        {{"--renderer", "Software"}, std::nullopt, "--renderer takes software or accelerated"},
        {{"--renderer", "opengl"}, std::nullopt, "--renderer takes software or accelerated"},
        {{"--renderer"}, std::nullopt, "--renderer needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
        const LaunchOptions options = Parse(c.args);
        EXPECT_EQ(options.renderer, c.renderer);
        if (c.error) {
            ASSERT_EQ(options.errors.size(), 1u);
            EXPECT_EQ(options.errors[0], c.error);
        } else {
            EXPECT_TRUE(options.errors.empty());
        }
    }
}

} // namespace
