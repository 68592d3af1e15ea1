#pragma once

#include <string>
#include <string_view>

namespace Quorvane::Core::Platform::Analytics {

// A number as its significant digits and the decimal exponent of the first,
// for writing it out the way the invariant culture does.
class DecimalDigits {
public:
    // From "-d.ddde±X" (printf's %e, to_chars' scientific form).
    static DecimalDigits FromScientific(std::string_view text);

    // "123.45", "0.00012", "1200"; the sign first when negative.
    std::string Plain() const;
    // "1.2345E+02", "1E-05": two exponent digits at least.
    std::string Scientific() const;

    bool negative = false;
    std::string digits; // no leading zeros but for the number 0
    int exponent = 0;
};

} // namespace Quorvane::Core::Platform::Analytics
