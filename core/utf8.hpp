// Walking UTF-8 text a whole character at a time, never stopping inside one.
#pragma once

#include <cstddef>
#include <string_view>

namespace zv {

// A byte that continues a character rather than starting one.
constexpr bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Where the character after the one starting at `i` starts (text.size() at the end).
inline std::size_t nextCharacter(std::string_view text, std::size_t i) {
    ++i;
    while (i < text.size() && isUtf8Continuation(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

}  // namespace zv
