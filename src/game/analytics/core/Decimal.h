#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quorvane::Core::Platform::Analytics {

// An exact decimal number, such as an amount of revenue, kept as its digits:
// "0.0125", "-3", "1.50" (trailing zeros are part of the value's text).
class Decimal {
public:
    Decimal() = default;

    // Plain decimal text: an optional minus, digits, an optional point and digits.
    static std::optional<Decimal> Parse(std::string_view text);
    // The double to 15 significant digits, as a conversion to decimal rounds it.
    static Decimal FromDouble(double value);

    const std::string& ToString() const { return _text; }
    double ToDouble() const;

    // Exact; the sum keeps the larger number of decimal places.
    Decimal operator+(const Decimal& other) const;
    // To `decimals` places, a midpoint to the even neighbour; fewer places stay as they are.
    Decimal Round(int decimals) const;

    bool operator==(const Decimal&) const = default;

private:
    explicit Decimal(std::string text) : _text(std::move(text)) {}

    std::string _text = "0";
};

} // namespace Quorvane::Core::Platform::Analytics
