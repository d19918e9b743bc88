// The batch run's report: one self-contained HTML page with the run's figures
// and charts drawn by Qt Charts into inline SVG (no script, nothing fetched).
#pragma once

#include <string>

#include "batch/batch_program.hpp"
#include "batch/run_figures.hpp"

namespace zv::report {

// The whole page as text. Needs a QApplication (Qt Charts draws with widgets).
std::string reportHtml(const batch::RunFigures& figures, const batch::ReportFacts& facts);

}  // namespace zv::report
