// AboutBox: the floating "About Zelvars" window with the emblem, the version
// taken from the build and the program's notice.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace zv::app {

// "Version " + major + "." + minor of the build's project version.
QString VersionText();

class AboutBox : public QWidget {
    Q_OBJECT
public:
    // Deletes itself when closed; App keeps a guarded pointer to it.
    explicit AboutBox(QWidget* parent = nullptr);

private:
    void AboutInfo_Open();

    QLabel* AboutLogo;
    QLabel* AboutTitle;
    QLineEdit* AboutVersion;
    QLabel* AboutInfo;
};

}  // namespace zv::app
