#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// MD5 digests, for checksums only (it proves nothing against a deliberate change).
class Md5 {
public:
    // 32 lower-case hexadecimal digits; nullopt (logged) when the digest is unavailable.
    static std::optional<std::string> HexDigest(std::string_view bytes);
};

} // namespace Platform
