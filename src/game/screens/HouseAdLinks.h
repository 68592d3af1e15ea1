#pragma once

#include <string>

// Where the game's own adverts lead. Each card of the house-ad network names a
// place in the game, and a click on it opens that place as a network opens its
// advertiser's address: the hint tool in a level, the profile's avatars, the
// next level. A link goes only where the player could go from the screen shown:
// under a popup or a full-screen advert it goes nowhere (what covers the
// screen ends as it would have).
class HouseAdLinks {
public:
    static constexpr const char* kHint = "hint";
    static constexpr const char* kAvatars = "avatars";
    static constexpr const char* kPlay = "play";

    // An unknown link is one log line.
    static void Open(const std::string& link);
};
