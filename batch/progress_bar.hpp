// A one-line progress bar for a terminal: redrawn in place, and only when
// what it shows changes, so a fast run does not spend its time drawing.
#pragma once

#include <ostream>
#include <string>

namespace zv::batch {

class ProgressBar {
public:
    ProgressBar(std::ostream& out, int total, int width = 40) : out_(out), total_(total), width_(width) {}
    void update(int done);
    // Wipes the bar so that whatever follows starts on a clean line.
    void finish();

private:
    std::ostream& out_;
    int total_;
    int width_;
    int shownPercent_ = -1;
    bool drawn_ = false;
};

}  // namespace zv::batch
