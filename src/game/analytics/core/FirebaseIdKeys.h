#pragma once

// The preference entries where the Firebase module keeps the ids its services hand it,
// read back for the user-acquisition events.
struct FirebaseIdKeys {
    static constexpr const char* kDeviceToken = "firebase_device_token";
    static constexpr const char* kAnalyticsInstanceId = "firebase_analytics_instance_id";
};
