#pragma once

// The checks of the web build's test programs (tests/web/*Test.cpp), which the tests in
// tests/web/*.test.mjs run and read: one line per failure, then "N passed, N failed"; the
// program's status is 0 when all passed.
#include <cstdio>
#include <string>

namespace TestChecks {

inline int passed = 0, failed = 0;

inline void Check(bool ok, const std::string& what)
{
    ok ? ++passed : ++failed;
    if (!ok)
        std::printf("FAILED: %s\n", what.c_str());
}

inline int Summary()
{
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

} // namespace TestChecks
