// zelvars-batch: many characters at once, without the drawing toolkit. Of Qt
// it loads only its core, for today's short date as the window writes it; a
// run that asks for record forms (--pdf) or a report page (--report) is handed
// to zelvars-batch-drawing beside it, which has the toolkit.
#include <QDate>
#include <QLocale>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "batch/batch_program.hpp"

namespace {

// The drawing program: beside this one, also where the package installs
// both and the command is a link to this one.
std::string drawingProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / "zelvars-batch-drawing").string();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zv::batch;
    StartAnswer start = startFromArguments(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    if (start.exitWith) return *start.exitWith;
    BatchOptions& options = start.options;
    if (options.pdf || options.report) {
        const std::string drawing = drawingProgram();
        ::execv(drawing.c_str(), argv);
        std::cerr << "zelvars-batch: cannot start \"" << drawing << "\", which draws the "
                  << (options.pdf ? "record forms" : "report") << ": " << std::strerror(errno) << "\n";
        return kExitFailure;
    }
    // The same short date the window's Save writes.
    if (!options.date)
        options.date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();

    bindRunFiles(options);
    return runProgram(options, std::nullopt, std::nullopt, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
