#pragma once

#include <string>
#include <vector>

// Addresses a browser of the game's refuses, and web addresses of every usual form it takes
// untouched: the same cases for both URL parsers the rule reads through (curl's on the
// desktop, tests/platform/DesktopBrowserTest.cpp; the page's in chromium, tests/web/).
namespace WebAddresses {

inline std::vector<std::string> Refused()
{
    return {"file:///etc/passwd", "javascript:alert(1)", "JavaScript://%0aalert(1)", "ftp://example.org/", "https:example.org", "https://",
            "-https://example.org", "", "mailto:a@example.org",
            // no host
            "https:///etc/passwd", "https:/etc/passwd", "https://:443/", "https://?q=1", "https:\\\\example.org/",
            // control characters, a NUL among them (it would cut the argument short)
            "https://example.org/\nerror: forged", "https://example.org/\x1b[2J", "https://example.org/\r", "https://example.org/\x7f",
            std::string("https://example.org/\0.evil.org", 31),
            // user info, which can make one host read as another
            "https://example.org@evil.org/", "https://user:secret@example.org/", "https://@example.org/", "https://example.org\\@evil.org/",
            // too long, and a port out of range
            "https://example.org/" + std::string(100'000, 'a'), "https://example.org:99999/"};
}

inline std::vector<std::string> Accepted()
{
    return {"https://[::1]:8443/a?b=c#d", "http://127.0.0.1/", "HTTP://Example.org/", "https://xn--bcher-kva.example/%C3%A9",
            "https://\xC3\xA9t\xC3\xA9.example/caf\xC3\xA9", "https://example.org/a@b?c=d@e#f@g", "https://example.org/" + std::string(2000, 'a')};
}

} // namespace WebAddresses
