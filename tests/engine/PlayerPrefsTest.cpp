/*
 * Checks that the static preference calls go to whichever store is installed, and to a default
 * in-memory one otherwise.
 */
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>

using Engine::PlayerPrefs;
using Engine::PreferenceStore;

TEST(PlayerPrefsTest, ReachesTheInstalledStoreOrTheInMemoryOne)
{
    PlayerPrefs::SetInt("where", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);

    auto installed = PreferenceStore::InMemory();
    PlayerPrefs::Use(installed.get());
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetString("where", "installed");
    EXPECT_EQ(installed->GetString("where"), "installed");

    // Undone while `installed` still exists, since the test owns it; the default store kept its
    // value.
    PlayerPrefs::Use(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
}
