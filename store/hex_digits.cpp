// Hexadecimal characteristic digits.
#include "store/hex_digits.hpp"

#include <climits>

namespace Module1 {

// Clamps before indexing the digit string. For example, 17 gives "F" and -3 gives "0".
std::string Hx(long long value) {
    if (value < 0) value = 0;
    if (value > 15) value = 15;
    return std::string(1, "0123456789ABCDEF"[value]);
}

}  // namespace Module1

namespace FileModule {

int unhx(const std::string& text) {
    // Only a single character is read. Both an empty text and "1F" give 0.
    if (text.size() != 1) return 0;
    const char c = text[0];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

// Reading stops at the first non-digit, so "12ab" gives 12.
int Int(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        any = true;
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 prevents overflow on long digit runs and keeps INT_MIN reachable.
        // "-2147483648" gives INT_MIN, and "99999999999" gives INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (!any) return 0;
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return static_cast<int>(value);
}

}  // namespace FileModule
