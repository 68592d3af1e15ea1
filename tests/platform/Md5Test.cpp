/*
 * Feeds fixed inputs to the MD5 hex digest and compares each result with a known lowercase string.
 */
#include "platform/Md5.h"

#include <gtest/gtest.h>

#include <string>

// The test suite published with the algorithm (RFC 1321), and a few more.
TEST(Md5Test, MatchesPublishedDigests)
{
    struct Case {
        // Carries its own length, so the case built with an explicit 3 keeps its zero byte.
        std::string input;
        const char* digest;
    };
    // The 62-byte input leaves no room for padding and length in its 64-byte block; the 80-byte
    // one runs into a second block.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::Md5::HexDigest(c.input), c.digest) << "input \"" << c.input << "\"";
}
