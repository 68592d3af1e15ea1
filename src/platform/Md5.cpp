/*
 * Hashes the bytes with OpenSSL's one-shot digest call and spells the result out as hexadecimal
 * text, high half of each byte first.
 */
#include "platform/Md5.h"

#include "engine/Logger.h"

#include <openssl/evp.h>

namespace Platform {

std::optional<std::string> Md5::HexDigest(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Fails where the crypto library has MD5 switched off (FIPS mode).
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        Engine::Logger::Error("MD5 digest unavailable");
        return std::nullopt;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // Byte 0x3f gives '3' from the high four bits, then 'f' from the low four.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

} // namespace Platform
