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
#include "core/version.hpp"
#include "store/resource_files.hpp"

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
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args == std::vector<std::string>{"--version"}) {
        std::cout << "zelvars-batch " << zv::kVersion << "\n";
        return kExitOk;
    }
    ParsedArguments parsed = checkArguments(args);
    if (!parsed.ok()) return argumentError(parsed, std::cerr);
    BatchOptions& options = parsed.value();
    if (options.help) {
        std::cout << usage();
        return kExitOk;
    }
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

    // Only the rules come from the program's resources; the run brings its
    // own character store.
    Module1::BindDatabaseFiles();
    // Checked already: the file exists and has the tables the rules read.
    if (options.rules) Module1::staticdbFile = *options.rules;
    return runProgram(options, std::nullopt, std::nullopt, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
