// Replays the record form's draw operations on any Qt paint device, mapping
// one point to the device's resolution over 72.
#pragma once

#include <vector>

#include "print/draw_op.hpp"
#include "print/form_data.hpp"

class QFont;
class QPainter;
class QPaintDevice;

namespace zv::print::qt {

// The font of a text style: Helvetica, or the platform's sans serif where
// Helvetica is missing, sized in points.
QFont formFont(TextStyle style);

// Paints on the painter's device, which must be active: fills the whole
// surface white, then draws every operation in black Helvetica (or the
// platform's substitute). Rectangle outlines lie inside their rectangle, so
// the outer edge of every box is exactly where the layout puts it.
void paintDrawOps(QPainter& painter, const std::vector<DrawOp>& ops);

// The whole form for `data` on `device`; false when no painter could be
// started on it (an unwritable output file, say).
bool paintRecordForm(QPaintDevice& device, const FormData& data);

}  // namespace zv::print::qt
