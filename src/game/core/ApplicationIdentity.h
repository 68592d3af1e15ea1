#pragma once

// The application's package identifier, the one the stores and the system know it by.
struct ApplicationIdentity {
    static constexpr const char* kPackageIdentifier = "com.glyphica.game";
};
