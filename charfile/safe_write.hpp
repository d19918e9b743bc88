// Replacing a file so that it is never left half written: the new content
// goes to a temporary file beside it and takes the old one's place only once
// it is complete on disk.
#pragma once

#include <string>
#include <string_view>

#include "core/result.hpp"

namespace zv::charfile {

// Writes `bytes` as the file at `path`. On any failure the file that was there
// stays as it was, no temporary file is left behind, and the message names
// the file and the reason. A path that is a link writes the file it points
// to; a path that is a device, pipe or socket is refused untouched. The first
// save into a folder in a run also removes the temporary files that saves of
// processes since gone (killed mid-save) left there.
Status replaceFileSafely(const std::string& path, std::string_view bytes);

}  // namespace zv::charfile
