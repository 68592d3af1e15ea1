/*
 * Does exact decimal arithmetic on digit strings, so sums and rounding pick up no binary error.
 * Parse and FromDouble produce the plain text a Decimal holds; addition and rounding split it into
 * Parts, work on the digits and join them again with Parts::Text. The private constructor does not
 * check its text, so each path here must hand it plain notation.
 */
#include "game/analytics/core/Decimal.h"

#include "game/analytics/core/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Quorvane::Core::Platform::Analytics {

namespace {

// A decimal as its sign, its digits without the point and how many of them follow the point.
struct Parts {
    bool negative = false;
    std::string digits;
    int scale = 0;

    // Splits plain decimal text: "-1.50" gives negative, digits "150" and scale 2. Without a point
    // the whole text is digits and the scale stays 0.
    static Parts Of(const std::string& text)
    {
        Parts parts;
        parts.negative = text.starts_with('-');
        const std::string_view unsigned_ = std::string_view(text).substr(parts.negative ? 1 : 0);
        const std::size_t point = unsigned_.find('.');
        parts.digits = std::string(unsigned_.substr(0, point));
        if (point != std::string_view::npos) {
            parts.digits += unsigned_.substr(point + 1);
            parts.scale = static_cast<int>(unsigned_.size() - point - 1);
        }
        return parts;
    }

    // Appends zeros without changing the value: "15" at scale 1 becomes "1500" at scale 3. `to`
    // must not be below the scale, or the unsigned count would wrap to a huge number.
    void Rescale(int to)
    {
        digits.append(static_cast<std::size_t>(to - scale), '0');
        scale = to;
    }

    std::string Text() const
    {
        std::string whole = digits;
        // Leaves at least one digit before the point: "5" at scale 2 is padded to "005" and ends
        // as "0.05".
        if (whole.size() <= static_cast<std::size_t>(scale))
            whole.insert(0, static_cast<std::size_t>(scale) + 1 - whole.size(), '0');
        // Strips leading zeros but keeps the last whole digit. The minimum also handles all zeros,
        // where find_first_not_of returns npos.
        const std::size_t first = std::min(whole.find_first_not_of('0'), whole.size() - static_cast<std::size_t>(scale) - 1);
        whole.erase(0, first);
        if (scale > 0)
            whole.insert(whole.size() - static_cast<std::size_t>(scale), ".");
        // Zero drops its sign, so -0.4 rounded to no places reads "0" and not "-0".
        const bool zero = whole.find_first_not_of("0.") == std::string::npos;
        return (negative && !zero ? "-" : "") + whole;
    }
};

// Digit strings of equal length, as unsigned numbers.
std::string AddDigits(const std::string& a, const std::string& b)
{
    // One extra digit in front takes the last carry: "99" plus "01" gives "100". When nothing
    // carries it stays '0', and Parts::Text strips it.
    std::string sum(a.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int digit = (a[i] - '0') + (b[i] - '0') + carry;
        sum[i + 1] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    sum[0] = static_cast<char>('0' + carry);
    return sum;
}

// a - b for digit strings of equal length with a >= b.
std::string SubtractDigits(const std::string& a, const std::string& b)
{
    std::string difference(a.size(), '0');
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        // A negative digit borrows ten from its left neighbour: "100" minus "001" gives "099". If
        // a were smaller than b, the last borrow would be lost.
        int digit = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = digit < 0 ? 1 : 0;
        difference[i] = static_cast<char>('0' + digit + 10 * borrow);
    }
    return difference;
}

// Adds one to the last digit, carrying.
std::string Increment(std::string digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    // Reached only when every digit was 9, so the number grows by one digit: "99" becomes "100".
    return "1" + digits;
}

} // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text)
{
    std::size_t i = text.starts_with('-') ? 1 : 0;
    // A point of 0 means none seen yet. A real point cannot sit at index 0, because a digit has to
    // come before it.
    std::size_t digits = 0, point = 0;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            ++digits;
        else if (text[i] == '.' && point == 0 && digits > 0)
            point = i;
        else
            return std::nullopt;
    }
    // Turns away "", "-" and "5."; ".5" has already failed in the loop. Leading and trailing zeros
    // are kept as written.
    if (digits == 0 || (point != 0 && point == text.size() - 1))
        return std::nullopt;
    return Decimal(std::string(text));
}

Decimal Decimal::FromDouble(double value)
{
    // NaN and the infinities have no decimal form and become 0.
    if (!std::isfinite(value))
        return Decimal();
    // Fifteen significant digits, "d.dddddddddddddde±X", without the trailing zeros.
    char scientific[40];
    // One digit before the point and fourteen after make fifteen, which hides binary noise: 0.1 +
    // 0.2 comes out as 0.3.
    std::snprintf(scientific, sizeof scientific, "%.14e", value);
    DecimalDigits number = DecimalDigits::FromScientific(scientific);
    while (number.digits.size() > 1 && number.digits.back() == '0')
        number.digits.pop_back();
    // Also catches -0.0, which Plain would write as "-0".
    if (number.digits == "0")
        return Decimal();
    return Decimal(number.Plain());
}

Decimal Decimal::operator+(const Decimal& other) const
{
    Parts a = Parts::Of(_text), b = Parts::Of(other._text);
    const int scale = std::max(a.scale, b.scale);
    a.Rescale(scale);
    b.Rescale(scale);
    const std::size_t width = std::max(a.digits.size(), b.digits.size());
    a.digits.insert(0, width - a.digits.size(), '0');
    b.digits.insert(0, width - b.digits.size(), '0');
    Parts sum;
    sum.scale = scale;
    if (a.negative == b.negative) {
        sum.negative = a.negative;
        sum.digits = AddDigits(a.digits, b.digits);
    } else {
        // At equal width, comparing the strings compares the numbers. The smaller magnitude is
        // subtracted from the larger, whose sign the result takes.
        const bool aLarger = a.digits >= b.digits;
        sum.negative = aLarger ? a.negative : b.negative;
        sum.digits = aLarger ? SubtractDigits(a.digits, b.digits) : SubtractDigits(b.digits, a.digits);
    }
    return Decimal(sum.Text());
}

// Cuts off the surplus digits and decides from them whether to add one to the rest. To two places,
// 2.345 keeps the even 234 and gives "2.34", while 2.355 moves from 235 to 236 and gives "2.36". A
// negative `decimals` counts as 0.
Decimal Decimal::Round(int decimals) const
{
    Parts parts = Parts::Of(_text);
    decimals = std::max(decimals, 0);
    if (parts.scale <= decimals)
        return *this;
    const std::size_t dropped = static_cast<std::size_t>(parts.scale - decimals);
    // At least one digit must remain in `kept`, since its last digit is read below.
    if (parts.digits.size() < dropped + 1)
        parts.digits.insert(0, dropped + 1 - parts.digits.size(), '0');
    const std::string rest = parts.digits.substr(parts.digits.size() - dropped);
    std::string kept = parts.digits.substr(0, parts.digits.size() - dropped);
    // As long as `rest`, so the string comparisons below are numeric.
    const std::string half = "5" + std::string(dropped - 1, '0');
    const bool up = rest > half || (rest == half && (kept.back() - '0') % 2 == 1);
    parts.digits = up ? Increment(std::move(kept)) : std::move(kept);
    parts.scale = decimals;
    return Decimal(parts.Text());
}

// Reads the nearest double whatever the locale. A number outside the range of double leaves the
// value at 0.
double Decimal::ToDouble() const
{
    double value = 0;
    std::from_chars(_text.data(), _text.data() + _text.size(), value);
    return value;
}

} // namespace Quorvane::Core::Platform::Analytics
