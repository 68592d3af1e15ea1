/*
 * Checks that the static PlayerPrefs calls go to the store of the current runtime, and that using
 * them without a runtime ends the process with a message.
 */
#include "engine/PlayerPrefs.h"

#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

using Engine::PlayerPrefs;
using Engine::PreferenceStore;
using Engine::Runtime;

TEST(PlayerPrefsTest, EachRuntimeReachesItsOwnStore)
{
    const std::shared_ptr<PreferenceStore> installed = PreferenceStore::InMemory();
    {
        // The inner scope ends this runtime before the second starts, while `installed` keeps its
        // store alive.
        Runtime first;
        PlayerPrefs::SetInt("where", 1);
        EXPECT_EQ(PlayerPrefs::GetInt("where"), 1) << "an in-memory store of its own";
        // Replaces the runtime's store without carrying values over, so "where" disappears until
        // it is set again.
        PlayerPrefs::Use(first, installed);
        EXPECT_FALSE(PlayerPrefs::HasKey("where"));
        PlayerPrefs::SetString("where", "installed");
        EXPECT_EQ(installed->GetString("where"), "installed");
    }
    Runtime second;
    EXPECT_FALSE(PlayerPrefs::HasKey("where")) << "nothing of the first runtime is left";
    PlayerPrefs::Use(second, installed);
    EXPECT_EQ(PlayerPrefs::GetString("where"), "installed") << "the store outlives the runtime that used it";
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(installed->HasKey("where"));
}

TEST(PlayerPrefsDeathTest, UsedWithNoRuntimeIsAClearError)
{
    EXPECT_DEATH(PlayerPrefs::GetInt("where"), "PlayerPrefs used with no engine runtime");
}
