// The page's reading of web addresses (IBrowser::IsWebAddress over the browser's own URL
// parser), run in chromium by tests/web/address.test.mjs on the cases the desktop's tests
// hand curl's (tests/support/WebAddresses.h): each refused with one short log line, each
// web address taken without one.
#include "TestChecks.h"

#include "engine/Logger.h"
#include "platform/IBrowser.h"
#include "support/WebAddresses.h"

#include <string>
#include <vector>

int main()
{
    std::vector<std::string> lines;
    Engine::Logger::SetSink([&lines](Engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    for (const std::string& address : WebAddresses::Refused()) {
        lines.clear();
        const std::string quoted = Engine::Logger::Quoted(address);
        TestChecks::Check(!Platform::IBrowser::IsWebAddress(address), "refused: " + quoted);
        TestChecks::Check(lines.size() == 1 && lines.front().size() < 300, "one short line for " + quoted);
    }
    for (const std::string& address : WebAddresses::Accepted()) {
        lines.clear();
        const std::string quoted = Engine::Logger::Quoted(address);
        TestChecks::Check(Platform::IBrowser::IsWebAddress(address), "taken: " + quoted);
        TestChecks::Check(lines.empty(), "no line for " + quoted);
    }
    Engine::Logger::SetSink(nullptr);
    return TestChecks::Summary();
}
