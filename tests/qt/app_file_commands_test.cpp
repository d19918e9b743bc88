// Opening and saving from the File menu's commands in the real window: a
// sound file replaces the character and shows the final page; a broken one
// says why and leaves the character in progress exactly as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "app/file_commands.hpp"
#include "charfile/save_character.hpp"
#include "ui/start_folder.hpp"
#include "store/character_store.hpp"
#include "store/store_keys.hpp"
#include "tests/qt/wizard_window_fixture.hpp"

using namespace zv::test;
namespace key = zv::store::key;

namespace {

// Closes the next message box and hands back its text.
std::shared_ptr<QString> answerNextMessage() {
    // The text is shared so it outlives this call; the single-shot timer fills it only when the
    // event loop next runs, such as inside the loop a message box runs while shown. It stays empty
    // if no visible box is found then.
    auto text = std::make_shared<QString>();
    QTimer::singleShot(0, [text] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                *text = box->text();
                // The text is copied before accepting, because accepting closes the box.
                box->accept();
            }
        }
    });
    // The caller reads the text after the command under test returns; by then the timer has fired.
    return text;
}

// Answers the file dialog and the message boxes that come up while it lives,
// each as it shows; the dialogs run modally inside the command under test.
class DialogAnswers {
public:
    // When this is left empty, file dialogs are not touched, because the tick checks `dialog &&
    // fileDialog`.
    std::function<void(QFileDialog*)> fileDialog;
    // By default every message box is rejected, so a box nobody planned for cannot block the test.
    std::function<void(QMessageBox*)> messageBox = [](QMessageBox* box) { box->reject(); };

    DialogAnswers() {
        // The timer repeats every 5 ms, so a callback can run again on later ticks while its
        // dialog stays visible.
        timer_.setInterval(5);
        // The timer is a member, so destroying this object stops the ticks and this lambda never
        // runs with a dead `this`.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                // Hidden top-level widgets are skipped, so a dialog that has closed but still
                // exists is not answered again.
                if (!widget->isVisible()) continue;
                if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && fileDialog) fileDialog(dialog);
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && messageBox) messageBox(box);
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// Types `name` into the file dialog's name field and presses its accept button.
void typeAndAccept(QFileDialog* dialog, const QString& name) {
    // If no child has this object name, the assertion fails and returns from this function without
    // accepting, so the dialog stays open.
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(field) << "the dialog has a file name field";
    field->setText(name);
    // Invoked by name through the meta-object system, which calls the dialog's `accept` slot as a
    // click on its accept button would.
    QMetaObject::invokeMethod(dialog, "accept");
}

// Only files are listed, sorted by name, so a test can compare against an exact list and spot any
// extra file.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

}  // namespace

class FileCommands : public WindowFixture {
protected:
    // The same user-scope settings are cleared between cases below, so nothing a test writes there
    // carries into the next test.
    void TearDown() override {
        QSettings(QSettings::UserScope, "Zelvars", "Zelvars").clear();
        WindowFixture::TearDown();
    }
};

// The extension is added unless the name already ends in it, with the case ignored; other dots
// count for nothing. For example, "Capt. Vance.xml" becomes "Capt. Vance.xml.vcr3", while
// "Kit.VCR3" is kept as typed.
TEST_F(FileCommands, SaveAddsTheExtensionWhateverDotsTheNameHolds) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"Mr. Smith", "Mr. Smith.vcr3"},
        {"J.R. Doe", "J.R. Doe.vcr3"},
        {"Capt. Vance.xml", "Capt. Vance.xml.vcr3"},
        {"Kit.VCR3", "Kit.VCR3"},
        {"Ilsa Varn.vcr3", "Ilsa Varn.vcr3"},
        {"Plain", "Plain.vcr3"},
    };
    // The second value sets Dex to 9, which the reopened file must show.
    rollInWindow({8, 9, 7, 6, 5, 4});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets a fresh folder, so `filesIn` sees only this case's file.
        QTemporaryDir target;
        // Remembering a file in the target folder makes the save dialog start there, so the bare
        // typed name lands in that folder.
        zv::ui::rememberFolderOf(QDir(target.path()).filePath("last.vcr3"));
        // This is built inside the loop, so each case's timer stops before the next case starts.
        DialogAnswers answers;
        answers.fileDialog = [&](QFileDialog* dialog) { typeAndAccept(dialog, c.typed); };
        zv::app::saveCharacterFromDialog(*document, window.get());
        EXPECT_EQ(filesIn(target.path()), QStringList{c.written});
        // The file is a character file the program opens again.
        rollInWindow({2, 2, 2, 2, 2, 2});
        zv::app::openCharacterFile(*document, window.get(), QDir(target.path()).filePath(c.written));
        EXPECT_EQ(fieldText("DexText"), "9");
    }
}

// The typed name has no extension; once the program adds it, the name matches a file that exists,
// and the user must be asked.
TEST_F(FileCommands, SaveAsksBeforeReplacingAFileTheNameGainedItsExtensionFor) {
    rollInWindow({8, 9, 7, 6, 5, 4});
    QTemporaryDir target;
    const QString existing = QDir(target.path()).filePath("Mr. Smith.vcr3");
    zv::ui::rememberFolderOf(existing);
    // The cancel pass runs first; the file is rewritten with "kept" at the start of each pass, so
    // the replace pass starts from the same content.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "cancel");
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
        file.close();
        QString asked;
        DialogAnswers answers;
        answers.fileDialog = [](QFileDialog* dialog) { typeAndAccept(dialog, "Mr. Smith"); };
        // The handler records the question, then clicks Cancel, or the button captioned "Replace"
        // on the replace pass.
        answers.messageBox = [&](QMessageBox* box) {
            asked = box->text();
            QAbstractButton* answer = box->button(QMessageBox::Cancel);
            for (QAbstractButton* button : box->buttons())
                if (replace && button->text() == "Replace") answer = button;
            answer->click();
        };
        zv::app::saveCharacterFromDialog(*document, window.get());
        // The question must name the file with its added extension, not the name as typed.
        EXPECT_TRUE(asked.contains("Mr. Smith.vcr3")) << asked.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        file.close();
        // A replaced file holds the saved character and starts with an XML declaration; a
        // cancelled save leaves "kept" in place.
        if (replace)
            EXPECT_TRUE(content.startsWith("<?xml"));
        else
            EXPECT_EQ(content, "kept");
        // Either way the folder holds only the one file.
        EXPECT_EQ(filesIn(target.path()), QStringList{"Mr. Smith.vcr3"});
    }
}

// Open and Save start in the folder last used, else in ~/Documents, else at
// home, and never with a folder's name typed in as the file name.
TEST_F(FileCommands, DialogsStartInTheFolderLastUsedElseDocumentsElseHome) {
    // HOME and XDG_CONFIG_HOME point into a temporary folder, so ~/Documents and the user settings
    // file are this test's own; both are restored at the end.
    QTemporaryDir home;
    const QByteArray homeBefore = qgetenv("HOME");
    const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(home.path()).filePath(".config")));
    const QString documents = QDir(home.path()).filePath("Documents");
    const QString work = QDir(home.path()).filePath("work");

    const struct {
        const char* what;
        bool documentsExists;
        const char* lastUsed;  // relative to home; null for none
        bool lastUsedExists;
        QString want;
    } cases[] = {
        {"nothing", false, nullptr, false, home.path()},
        {"documents", true, nullptr, false, documents},
        {"last used", true, "work", true, work},
        {"last used, gone", true, "work", false, documents},
        {"last used gone, no documents", false, "work", false, home.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with neither folder present and nothing remembered.
        QDir(documents).removeRecursively();
        QDir(work).removeRecursively();
        QSettings(QSettings::UserScope, "Zelvars", "Zelvars").clear();
        if (c.documentsExists) QDir().mkpath(documents);
        if (c.lastUsed) {
            QDir().mkpath(work);
            // A file inside `work` is remembered. Deleting `work` afterwards stands for a
            // remembered folder that no longer exists, which must fall back to Documents, or to
            // home if Documents is absent too.
            zv::ui::rememberFolderOf(QDir(work).filePath("someone.vcr3"));
            if (!c.lastUsedExists) QDir(work).removeRecursively();
        }
        // Open and Save must start in the same folder for every case.
        for (const bool save : {false, true}) {
            // `typed` starts as "unset", so an open dialog with no name field fails the empty-name
            // check.
            QString folder, typed = "unset";
            DialogAnswers answers;
            answers.fileDialog = [&](QFileDialog* dialog) {
                folder = dialog->directory().absolutePath();
                if (auto* field = dialog->findChild<QLineEdit*>("fileNameEdit")) typed = field->text();
                // Rejecting cancels the command, so nothing is opened or saved.
                dialog->reject();
            };
            if (save)
                zv::app::saveCharacterFromDialog(*document, window.get());
            else
                zv::app::openCharacterFromDialog(*document, window.get());
            // Both sides are made absolute, so a path spelled differently for the same folder
            // still matches.
            EXPECT_EQ(folder, QDir(c.want).absolutePath()) << (save ? "save" : "open");
            if (!save) {
                EXPECT_EQ(typed, "") << "nothing typed in for the user";
            }
        }
    }
    qputenv("HOME", homeBefore);
    // `isNull` tells an unset variable from an empty one, so an unset variable is left unset
    // again.
    if (configBefore.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configBefore);
}

// A file's header texts come back whole however long they are, and a save
// writes them whole again.
TEST_F(FileCommands, LongHeaderTextsSurviveARoundTrip) {
    QFile golden(goldenCharacterFile());
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    QByteArray text = golden.readAll();
    // The name ends in a different letter, so cutting off even its last character would lose the
    // "Z" and fail the comparison.
    const QByteArray title(40000, 'K');
    const QByteArray name = QByteArray(39999, 'n') + "Z";
    text.replace("noble_title=\"Knight\"", "noble_title=\"" + title + "\"");
    // The offset of 6 skips `name="` and lands on the first character of the value; the value runs
    // to the next quote.
    const qsizetype nameAt = text.indexOf("name=\"Ad") + 6;
    text.replace(nameAt, text.indexOf('"', nameAt) - nameAt, name);
    const QString path = QString::fromStdString((folder / "long.vcr3").string());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    zv::app::openCharacterFile(*document, window.get(), path);
    EXPECT_EQ(fieldText("NobilityText"), title.toStdString());
    EXPECT_EQ(fieldText("NameText"), name.toStdString());

    const std::string again = (folder / "again.vcr3").string();
    // The save goes straight through the character file API, without the dialog.
    ASSERT_TRUE(zv::charfile::saveCharacter(session, again, "1/2/26").ok());
    QFile saved(QString::fromStdString(again));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray written = saved.readAll();
    EXPECT_TRUE(written.contains("noble_title=\"" + title + "\""));
    EXPECT_TRUE(written.contains("name=\"" + name + "\""));
}

// Rolling 4s first means the Strength of 7 that is checked can only come from the opened file.
TEST_F(FileCommands, SoundFileReplacesTheCharacterAndShowsTheFinalPage) {
    const QString golden = goldenCharacterFile();
    rollInWindow({4, 4, 4, 4, 4, 4});
    zv::app::openCharacterFile(*document, window.get(), golden);
    EXPECT_EQ(pageShown(), zv::wizard::Page::Final);
    EXPECT_EQ(fieldText("StrText"), "7");
    // The store must hold the value too, not only the field on screen.
    EXPECT_EQ(Module1::GetInt(session, key::kStrength), 7);
    EXPECT_TRUE(failures().empty());
}

TEST_F(FileCommands, BrokenFileLeavesTheCharacterInProgressAlone) {
    rollInWindow({8, 9, 7, 6, 5, 4});
    const auto logBefore = windowLog();
    const zv::wizard::Page pageBefore = pageShown();
    const QString broken = QString::fromStdString((folder / "broken.vcr3").string());
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The root element never closes, so reading the file fails.
    file.write("<character_file><file_info schema=\"1\"/>");  // cut short
    file.close();

    // This is armed before opening, so its timer answers the error box raised inside the open
    // call.
    auto message = answerNextMessage();
    zv::app::openCharacterFile(*document, window.get(), broken);
    EXPECT_FALSE(message->isEmpty()) << "the user is told why";
    // The log, the page, the fields and the store must all stay as they were after the roll of 8,
    // 9, 7, 6, 5, 4.
    EXPECT_EQ(windowLog(), logBefore);
    EXPECT_EQ(pageShown(), pageBefore);
    EXPECT_EQ(fieldText("StrText"), "8");
    EXPECT_EQ(Module1::GetInt(session, key::kDexterity), 9);
}

TEST_F(FileCommands, SavedCharacterOpensAgainAsItWas) {
    rollInWindow({8, 9, 7, 6, 5, 4});
    const std::string path = (folder / "saved.vcr3").string();
    ASSERT_TRUE(zv::charfile::saveCharacter(session, path, "1/2/26").ok());
    // The log is taken after the save, so reopening the file must bring back this log and drop the
    // later re-roll's entries.
    const auto logBefore = windowLog();
    rollInWindow({2, 2, 2, 2, 2, 2});
    zv::app::openCharacterFile(*document, window.get(), QString::fromStdString(path));
    EXPECT_EQ(windowLog(), logBefore);
    EXPECT_EQ(fieldText("DexText"), "9");
    EXPECT_EQ(pageShown(), zv::wizard::Page::Final);
}
