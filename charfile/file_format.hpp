// The character file's fixed facts shared by the writer and the reader: its
// type, its version mark, and the size bounds both sides keep.
#pragma once

#include <cstddef>

namespace zv::charfile {

inline constexpr const char* kTypeName = "Vantrel Character";
inline constexpr const char* kExtension = ".vcr3";
inline constexpr const char* kSchema = "1";
// The creation log's mark of a character whose dice were rolled at the
// table: "Yes", written only then, so other files keep their bytes. Readers
// that do not know it pass it by.
inline constexpr const char* kDiceAtTableAttribute = "dice_rolled_at_table";

// The reader refuses larger files and the writer never produces one. Real
// characters take a few kilobytes; the bound keeps a hostile file from
// costing time or memory, and stays below libxml2's own 10 MB limit for one
// attribute, so the log attribute can never be refused on its own.
inline constexpr std::size_t kMaxFileBytes = 8u * 1024u * 1024u;
// The bound as messages name it.
inline constexpr const char* kMaxFileSizeText = "8 MiB";

// At most this many entries per list. A career yields a few dozen; each entry
// is a store operation, so the bound keeps opening a file quick.
inline constexpr std::size_t kMaxListEntries = 1000;

// The creation log's bounds. A career logs a few hundred lines of a few dozen
// characters; laying out a line costs time that grows faster than its length,
// and every line costs memory in the log window, so these keep any file that
// opens quick to show.
inline constexpr std::size_t kMaxLogLines = 100'000;
inline constexpr std::size_t kMaxLogLineBytes = 4096;

}  // namespace zv::charfile
