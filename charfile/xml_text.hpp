// Making text safe to store in an XML attribute, and cutting a long text down
// from its start.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zv::charfile {

// The text with every character XML 1.0 cannot hold dealt with: control
// characters other than TAB, LF and CR (and DEL and the C1 controls) are
// removed; bytes that are not valid UTF-8, and the non-characters U+FFFE and
// U+FFFF, become U+FFFD. libxml2 would write such characters as they are and
// then refuse to read its own file.
std::string cleanXmlText(std::string_view text);

// The text without at least its first `count` bytes, cut after a line break
// so that only whole lines remain; when no line break follows, cut at the next
// character boundary instead.
std::string dropLeadingBytes(const std::string& text, std::size_t count);

// The log as the reader takes it: at most kMaxLogLines lines (the oldest go
// first) of at most kMaxLogLineBytes bytes each (a longer line keeps its
// beginning, never half a character).
std::string withinLogBounds(std::string log);

}  // namespace zv::charfile
