// The user guide: Help > Zelvars Help (F1) shows the guide that ships beside
// the program in a window of its own, with a find field. F1 opens it at the
// section of the page the main window shows.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "wizard/wizard.hpp"

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace zv::wizard::qt {
class MainWindow;
}  // namespace zv::wizard::qt

namespace zv::app {

class AppMenuBar;

// The guide's first page: <resource folder>/guide/index.html.
QString guideFile();

// The anchor of the guide's section about a page of the wizard.
QString guideSection(wizard::Page page);

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the guide scrolled to the named anchor (the top when empty).
    void showSection(const QString& anchor);
    // The anchor last shown, empty for the top.
    QString section() const { return section_; }

    QTextBrowser* browser() const { return browser_; }
    QLineEdit* findField() const { return find_; }

    // Finds the find field's text after the cursor (before it when
    // `backward`), going round the end once; false when it is nowhere.
    bool findNext(bool backward = false);

protected:
    // Return in the find field finds the next place, Shift+Return the one before.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTextBrowser* browser_;
    QLineEdit* find_;
    QLabel* findStatus_;
    QString section_;
};

// Help > Zelvars Help (F1) and the guide window it opens: made on first use,
// it stands on its own and is kept from then on.
class HelpMenu : public QObject {
    Q_OBJECT
public:
    // Adds the item at the top of the Help menu. Lives as the window's child.
    HelpMenu(AppMenuBar* bar, wizard::qt::MainWindow* window);

    // The guide window once opened, else null.
    HelpWindow* helpWindow() const { return help_; }
    // Opens the guide window at the section for the page the main window
    // shows, or at the top without a main window.
    HelpWindow* open();

private:
    wizard::qt::MainWindow* window_;
    QPointer<HelpWindow> help_;
};

}  // namespace zv::app
