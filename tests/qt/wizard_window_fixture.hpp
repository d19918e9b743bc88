// Ground for the main window's tests: the real window on fresh copies of the
// database files, scripted dice, and short ways to find and press controls.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <memory>
#include <string>
#include <vector>

#include "tests/core/wizard_fixture.hpp"
#include "wizard/qt/character_document.hpp"
#include "wizard/qt/log_window.hpp"
#include "wizard/qt/main_window.hpp"
#include "wizard/qt/page_panel.hpp"

namespace zv::test {

class WindowFixture : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        makeWindow();
        window->show();
    }
    void TearDown() override {
        dropWindow();
        WizardFixture::TearDown();
    }

    // A new character document and a window showing it, not yet shown: as
    // the program starts. The window of an earlier one must be gone.
    void makeWindow() {
        document = std::make_unique<wizard::qt::CharacterDocument>(session);
        window = std::make_unique<wizard::qt::MainWindow>(*document);
    }
    // The window goes (and with it its log window), then its document.
    void dropWindow() {
        if (window) delete window->log().existing();  // the next test starts without one
        window.reset();
        document.reset();
    }
    // The log window of the window, made if there is none.
    wizard::qt::LogWindow& logWindow() const { return window->log().window(); }

    template <class W = QWidget>
    W* find(const char* name) const {
        W* widget = window->findChild<W*>(name);
        EXPECT_TRUE(widget) << "no control named " << name;
        return widget;
    }
    void click(const char* name) {
        QAbstractButton* button = find<QAbstractButton>(name);
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isEnabled()) << name << " is disabled";
        ASSERT_TRUE(button->isVisible()) << name << " is not showing";
        button->click();
    }
    std::string fieldText(const char* name) const { return find<QLineEdit>(name)->text().toStdString(); }
    // The text a label or a button shows.
    std::string textOf(const char* name) const {
        QWidget* widget = find(name);
        if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdString();
        return {};
    }
    wizard::Page pageShown() const { return static_cast<wizard::Page>(window->pagePanel().currentIndex()); }

    // The log as the log window shows it, line by line.
    std::vector<std::string> windowLog() const {
        std::vector<std::string> lines;
        const QString text = logWindow().textArea()->toPlainText();
        for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
    std::vector<std::string> windowLogFrom(size_t from) const {
        const auto all = windowLog();
        return from >= all.size() ? std::vector<std::string>{}
                                  : std::vector<std::string>(all.begin() + static_cast<long>(from), all.end());
    }

    // Presses Roll with these characteristics; returns the log's line count.
    size_t rollInWindow(const Characteristics& c) {
        script({T(c.str), T(c.dex), T(c.end), T(c.intl), T(c.edu), T(c.soc)});
        click("UPPButton");
        return windowLog().size();
    }

    // Enlists a plain character (all 7s) and serves its first term, up to
    // the reenlistment page: one Continue that moves the page a long way.
    void serveATerm() {
        rollInWindow({});
        click("CollegeRadioButton1");
        script({T(6), T(7), T(6), T(8), T(5), T(7), T(8), T(5), T(6), T(8), T(5)});
        click("CollegeButton");
        ASSERT_EQ(pageShown(), wizard::Page::Reenlist);
    }

    // A sound saved character, different from every character the tests roll.
    static QString goldenCharacterFile() { return QStringLiteral(ZELVARS_TEST_DATA "/charfile/golden.vcr3"); }

    std::unique_ptr<wizard::qt::CharacterDocument> document;
    std::unique_ptr<wizard::qt::MainWindow> window;
};

}  // namespace zv::test
