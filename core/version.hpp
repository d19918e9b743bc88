// The program's version, set once in CMakeLists.txt (project()): the
// programs' --version, the About box, the package and its metainfo all show it.
#pragma once

namespace zv {
extern const char* const kVersion;
}
