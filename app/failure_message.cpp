// Beep, then a modal message over the main window.
#include "app/failure_message.hpp"

#include <QApplication>
#include <QMessageBox>

#include "wizard/qt/main_window.hpp"

namespace zv {

void FailureMessage::databaseError(const std::string& text) {
    QApplication::beep();
    QMessageBox::warning(qt::MainWindow::instance(), "Zelvars", QString::fromStdString(text));
}

}  // namespace zv
