// The dates read from the last opened character file; the printed form uses
// the creation date. The wizard owns them; FileModule::Dates() is the one in use.
#pragma once

#include <string>

#include "store/bound_state.hpp"

namespace zv {

struct FileDates {
    std::string creation;
    std::string modification;

    bool operator==(const FileDates&) const = default;
};

using BoundFileDates = BoundState<FileDates>;

}  // namespace zv

namespace FileModule {
inline zv::FileDates& Dates() { return zv::BoundFileDates::get(); }
}  // namespace FileModule
