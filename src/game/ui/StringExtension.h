#pragma once

#include "engine/Vector2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Lenient text-to-number parsers that never fail, and MD5 checks of texts.
class StringExtension {
public:
    // A "-" before the first digit makes the result negative; every other
    // non-digit is skipped; no digit gives 0. Overflow wraps around.
    static int ToInt(std::string_view value);
    static std::int64_t ToLong(std::string_view value);
    static std::uint8_t ToByte(std::string_view value);
    // As ToInt, with the first "," or "." starting the fraction.
    static float ToFloat(std::string_view value);
    // "x,y"; a missing y is 0.
    static Engine::Vector2 ToVector2(std::string_view value);

    // Lower-case hexadecimal MD5 of the bytes; nullopt for an empty text.
    static std::optional<std::string> Md5Sum(std::string_view value);
    // The signature of a signed text when it matches its body, else nullopt.
    // The body is every line but comments ("#") and the "timestamp <md5>" line,
    // joined without line breaks; the signature is MD5(salt + body + salt).
    static std::optional<std::string> VerifySignature(std::string_view text, std::string_view signSalt);
};
