// The record form "VAS Form 2-Zelvars" as a list of draw operations: the
// framed grid of 21 boxes, its titles and notice, then the character's values.
#pragma once

#include <vector>

#include "print/draw_op.hpp"
#include "print/form_data.hpp"

namespace zv::print {

// The two lines under the form.
inline constexpr const char* kNoticeLine1 =
    "Printed by Zelvars, an unofficial character generator for the game Vantrel.";
inline constexpr const char* kNoticeLine2 = "The game Vantrel and all rights in it belong to its rights holder.";

// The whole page in drawing order, on a white page: the form item by item
// (each box's rectangle, then its label), then the values box by box. Empty
// values draw nothing. Lists run in columns and keep going down the last
// column past the bottom of their box rather than being cut.
std::vector<DrawOp> layoutRecordForm(const FormData& data);

}  // namespace zv::print
