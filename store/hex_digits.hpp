// Characteristics written as one hexadecimal digit, and the reverse; plus the
// lenient number reading used for values from character files.
#pragma once

#include <string>

namespace Module1 {
// The value clamped to 0..15 as "0"-"9", "A"-"F".
std::string Hx(long long value);
}  // namespace Module1

namespace FileModule {
// "0"-"9" and "A"-"F" (either case) to 0..15; anything else 0.
int unhx(const std::string& text);
// The decimal integer at the start of the text (optional sign); 0 when there
// is none. Values beyond the int range are clamped.
int Int(const std::string& text);
}  // namespace FileModule
