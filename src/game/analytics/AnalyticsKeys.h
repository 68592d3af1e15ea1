/*
 * Holds the strings that name events, their parameters and some parameter values, so that callers
 * such as AnalyticsManager share one spelling. The text on the right is what gets reported, and a
 * constant's own name may differ from it. Changing a text therefore changes the reported data,
 * while renaming a constant does not.
 */
#pragma once

// The fixed vocabulary of the game's events: their names, parameter names and values.
struct AnalyticsKeys {
    static constexpr const char* video_ads_watch = "video_ads_watch";
    static constexpr const char* level_start = "level_start";
    static constexpr const char* level_finish = "level_finish";
    static constexpr const char* key_ad_type = "ad_type";
    static constexpr const char* key_placement = "placement";
    // Used by two events: video_ads_watch, where the caller supplies the result, and level_finish,
    // where it is value_success or value_failed.
    static constexpr const char* key_result = "result";
    // Carries a boolean, the answer of AnalyticsManager::Online when the video event is logged.
    static constexpr const char* key_connection = "connection";
    static constexpr const char* key_level_number = "level_number";
    static constexpr const char* value_interstitial = "interstitial";
    static constexpr const char* value_rewarded = "rewarded";
    static constexpr const char* value_success = "success";
    static constexpr const char* value_failed = "failed";
    static constexpr const char* value_not_available = "not_available";
    static constexpr const char* value_watched = "watched";
    static constexpr const char* value_canceled = "canceled";
    // Parameter name that LogPopup sends with the three offer events.
    static constexpr const char* popup_name = "popup_name";
    static constexpr const char* popup_name_fail_level = "fail_level";
    static constexpr const char* popup_name_lives_buy_popup = "lives_buy_popup";
    static constexpr const char* popup_name_how_to_play = "how_to_play";
    static constexpr const char* hint_used = "hint_used";
    static constexpr const char* game_get_item = "game_get_item";
    static constexpr const char* game_spend_item = "game_spend_item";
    static constexpr const char* item_type = "item_type";
    static constexpr const char* item_id = "item_id";
    static constexpr const char* item_quantity = "qty";
    static constexpr const char* reason = "reason";
    // A value, placed under item_id by the item events, not an event name.
    static constexpr const char* open_char_hint = "open_char_hint";
    static constexpr const char* balance = "balance";
    static constexpr const char* tutorial_start_step = "tutorial_start_step";
    static constexpr const char* tutorial_complete_step = "tutorial_complete_step";
    // Counted from 1, one above the numeric value of the TutorialState.
    static constexpr const char* tutorial_step_number = "step_number";
    static constexpr const char* tutorial_step_name = "step_name";
    static constexpr const char* daily_challenge = "daily_challenge";
    // A parameter of daily_challenge, filled with the iq argument of LogDailyChallenge.
    static constexpr const char* new_level_daily_challenge = "new_level";
    static constexpr const char* cell = "cell";
    static constexpr const char* game_maked_mistake = "game_maked_mistake";
    static constexpr const char* game_open_shop = "game_open_shop";
    static constexpr const char* game_close_shop = "game_close_shop";
    static constexpr const char* offer_show_popup = "offer_show_popup";
    static constexpr const char* offer_accept_popup = "offer_accept_popup";
    static constexpr const char* offer_skip_popup = "offer_skip_popup";
};
