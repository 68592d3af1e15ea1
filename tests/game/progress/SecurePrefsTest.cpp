/*
 * Checks the enciphered preferences against an independent implementation, the openssl
 * command-line tool, which must be installed for the tests to pass. SecurePrefs enciphers both the
 * name and the value of an entry and keeps them as text in the ordinary preference store. The
 * tests therefore look into that store directly, or plant text there, and compare it with what the
 * typed getters return. Values that cannot be read give the type's default.
 */
#include "game/progress/SecurePrefs.h"

#include "ProgressTestBase.h"
#include "game/progress/SecurePrefsSettings.h"
#include "game/progress/SavesManager.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>

namespace {

using testing::IsEmpty;

// Goes through unsigned char, since a byte such as 0xc3 could otherwise be negative and index
// outside the digits. It comes out as "c3".
std::string Hex(std::string_view bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// The cipher text of `plain` under the shipped key, made by the openssl command-line tool.
std::string OpensslEncrypt(std::string_view plain)
{
    TempFolder folder;
    const auto input = folder / "plain";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // openssl opens it.
    std::ofstream(input, std::ios::binary) << plain;
    // With -A the base64 text comes on a single line, so it can be compared without trimming.
    const std::string command = "openssl enc -aes-256-ecb -K " + Hex(SecurePrefsSettings::Instance().key()) + " -base64 -A -in '" + input.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "<openssl did not start>";
    std::string output;
    char buffer[256];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, read);
    // The tool's failure is returned as text with angle brackets, which are not base64 characters,
    // so a comparison with it fails and shows the cause.
    return pclose(pipe) == 0 ? output : "<openssl failed>";
}

class SecurePrefsTest : public ProgressTestBase {};

TEST_F(SecurePrefsTest, ShippedKeyIsUsable)
{
    EXPECT_EQ(SecurePrefsSettings::Instance().key().size(), 32u);
}

TEST_F(SecurePrefsTest, CipherTextsMatchTheOpensslTool)
{
    // The lengths matter: padding always adds something, so both the empty text and the one of
    // exactly 16 bytes gain a whole block.
    for (const std::string_view plain : {"x", "", "-5", "totm.tm.kdt", "exactly16bytes!!", "True", "caf\xc3\xa9 \xe2\x9c\x93",
             "a much longer text that runs over several cipher blocks of sixteen bytes"}) {
        const std::string expected = OpensslEncrypt(plain);
        EXPECT_EQ(SecurePrefs::Encrypt(plain), expected) << plain;
        EXPECT_EQ(SecurePrefs::Decrypt(expected), std::optional<std::string>(plain)) << plain;
    }
}

TEST_F(SecurePrefsTest, NamesAndValuesAreStoredEnciphered)
{
    SecurePrefs::SetInt("x", -5);
    EXPECT_EQ(SecurePrefs::GetInt("x"), -5);
    EXPECT_TRUE(SecurePrefs::HasKey("x"));
    EXPECT_FALSE(store().HasKey("x"));
    // An entry is found by enciphering its name again, so equal names must give equal cipher
    // texts.
    EXPECT_EQ(store().GetString(OpensslEncrypt("x")), OpensslEncrypt("-5"));
}

TEST_F(SecurePrefsTest, AbsentEntriesReadAsDefaults)
{
    EXPECT_FALSE(SecurePrefs::HasKey("never"));
    EXPECT_EQ(SecurePrefs::GetInt("never"), 0);
    EXPECT_EQ(SecurePrefs::GetFloat("never"), 0.0f);
    EXPECT_FALSE(SecurePrefs::GetBool("never"));
    EXPECT_EQ(SecurePrefs::GetString("never"), "");
}

TEST_F(SecurePrefsTest, TypedValuesRoundTrip)
{
    SecurePrefs::SetString("empty", "");
    // An empty value is still one padded block of 16 bytes, 24 characters in base64. That is how
    // it differs from an absent entry, although both read as "".
    EXPECT_EQ(store().GetString(OpensslEncrypt("empty")).size(), 24u);
    EXPECT_EQ(SecurePrefs::GetString("empty"), "");
    EXPECT_TRUE(SecurePrefs::HasKey("empty"));

    for (const float value : {0.1f, -2.5e-8f, 3.4028235e38f, 1.0f / 3.0f}) {
        SecurePrefs::SetFloat("f", value);
        EXPECT_EQ(SecurePrefs::GetFloat("f"), value);
    }
    for (const std::int32_t value : {INT32_MIN, -1, 0, INT32_MAX}) {
        SecurePrefs::SetInt("i", value);
        EXPECT_EQ(SecurePrefs::GetInt("i"), value);
    }
    SecurePrefs::SetBool("b", true);
    EXPECT_EQ(store().GetString(OpensslEncrypt("b")), OpensslEncrypt("True"));
    EXPECT_TRUE(SecurePrefs::GetBool("b"));
    SecurePrefs::SetBool("b", false);
    EXPECT_FALSE(SecurePrefs::GetBool("b"));
    // SetBool writes "True", but reading ignores case.
    for (const char* text : {"true", "TRUE", "tRuE"}) {
        SecurePrefs::SetString("b", text);
        EXPECT_TRUE(SecurePrefs::GetBool("b")) << text;
    }
}

TEST_F(SecurePrefsTest, UnreadableStoredValuesReadAsAbsent)
{
    const std::string name = OpensslEncrypt("n");
    // The first three fail before there is a value: no base64, three bytes instead of a whole
    // block, and a block that does not decipher to valid padding. The others decipher well but are
    // not strict numbers: trailing letters, a value beyond 32 bits, a plus sign, a leading blank,
    // a word.
    for (const std::string& stored : {std::string("not base64!"), std::string("AAAA"), std::string("AAAAAAAAAAAAAAAAAAAAAA=="),
             OpensslEncrypt("12abc"), OpensslEncrypt("99999999999"), OpensslEncrypt("+5"), OpensslEncrypt(" 5"), OpensslEncrypt("yes")}) {
        store().SetString(name, stored);
        EXPECT_EQ(SecurePrefs::GetInt("n"), 0) << stored;
        EXPECT_FALSE(SecurePrefs::GetBool("n")) << stored;
    }
    store().SetString(name, "AAAAAAAAAAAAAAAAAAAAAA==");
    EXPECT_EQ(SecurePrefs::GetString("n"), "");
    EXPECT_EQ(SecurePrefs::Decrypt("AAAAAAAAAAAAAAAAAAAAAA=="), std::nullopt);
}

TEST_F(SecurePrefsTest, DeleteKeyAndDeleteAll)
{
    SecurePrefs::SetInt("a", 1);
    SecurePrefs::SetInt("b", 2);
    // A plain entry that SecurePrefs did not write. DeleteAll empties the whole store, so the
    // player's save goes with it.
    store().SetString(SavesManager::SAVE_DATA_KEY, "{}");
    SecurePrefs::DeleteKey("a");
    EXPECT_FALSE(SecurePrefs::HasKey("a"));
    EXPECT_TRUE(SecurePrefs::HasKey("b"));
    SecurePrefs::DeleteAll();
    EXPECT_FALSE(SecurePrefs::HasKey("b"));
    EXPECT_FALSE(store().HasKey(SavesManager::SAVE_DATA_KEY));
}

TEST_F(SecurePrefsTest, AnUnusableKeyDisablesTheEntriesWithoutRevealingIt)
{
    // A copy, not a reference, because the shared instance is replaced next and has to be restored
    // for the tests that follow.
    const SecurePrefsSettings shipped = SecurePrefsSettings::Instance();
    // Thirteen characters, where the cipher needs a key of 32 bytes.
    SecurePrefsSettings::Instance() = nlohmann::json{{"_key", "short-key-XYZ"}}.get<SecurePrefsSettings>();
    LogCapture log;
    SecurePrefs::SetInt("x", 3);
    EXPECT_EQ(SecurePrefs::GetInt("x"), 0);
    EXPECT_FALSE(SecurePrefs::HasKey("x"));
    EXPECT_EQ(SecurePrefs::Encrypt("x"), "");
    SecurePrefsSettings::Instance() = shipped;

    // Whatever is logged about it never holds the key.
    for (const auto& line : log.lines())
        EXPECT_THAT(line.text, testing::Not(testing::HasSubstr("short-key-XYZ")));
    // With the working key back the entry still reads as 0, so the earlier SetInt left no 3
    // behind.
    EXPECT_EQ(SecurePrefs::GetInt("x"), 0);
}

} // namespace
