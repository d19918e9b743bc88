// Drawing the progress bar.
#include "batch/progress_bar.hpp"

namespace zv::batch {

void ProgressBar::update(int done) {
    // A total of zero or less draws nothing and avoids dividing by zero.
    if (total_ <= 0) return;
    // Computed in long long so that 100 times a large count cannot overflow; 3 of 200 gives 1.
    const int percent = static_cast<int>(100LL * done / total_);
    // The final count is always drawn, even with the percent unchanged.
    if (percent == shownPercent_ && done != total_) return;
    shownPercent_ = percent;
    const int filled = static_cast<int>(static_cast<long long>(width_) * done / total_);
    out_ << '\r' << '[' << std::string(static_cast<size_t>(filled), '#')
         << std::string(static_cast<size_t>(width_ - filled), '.') << "] " << done << '/' << total_ << ' ' << percent
         << '%' << std::flush;
    drawn_ = true;
}

void ProgressBar::finish() {
    if (!drawn_) return;
    // The longest line drawn: bar, brackets, counts, percent.
    const size_t length = static_cast<size_t>(width_) + 2 * std::to_string(total_).size() + 10;
    out_ << '\r' << std::string(length, ' ') << '\r' << std::flush;
    drawn_ = false;
}

}  // namespace zv::batch
