// libFuzzer entry: arbitrary bytes through the character file reader's
// parsing and checks, the part of the program that meets untrusted files.
#include <cstddef>
#include <cstdint>

#include "charfile/character_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return zv::charfile::fuzzReadBytes(data, size);
}
