// The settings an earlier version left in a file of no organisation's name
// are taken over once, without overwriting what the program's own file holds.
#include <gtest/gtest.h>

#include <QFile>

#include "ui/app_settings.hpp"

namespace {

TEST(AppSettings, StraySettingsAreTakenOverOnceAndTheStrayFileGoes) {
    QSettings stray(QSettings::UserScope, "Unknown Organization", "Zelvars");
    stray.setValue("dice/rollMyOwn", true);
    stray.setValue("windows/mainGeometry", QByteArray("old place"));
    stray.sync();
    const QString strayFile = stray.fileName();
    ASSERT_TRUE(QFile::exists(strayFile));
    zv::ui::appSettings().setValue("windows/mainGeometry", QByteArray("newer place"));

    zv::ui::adoptStraySettings();
    EXPECT_FALSE(QFile::exists(strayFile));
    QSettings settings = zv::ui::appSettings();
    EXPECT_TRUE(settings.value("dice/rollMyOwn").toBool()) << "taken over";
    EXPECT_EQ(settings.value("windows/mainGeometry").toByteArray(), "newer place") << "not overwritten";

    settings.remove("dice/rollMyOwn");
    zv::ui::adoptStraySettings();  // nothing left to take over: nothing comes back
    EXPECT_FALSE(zv::ui::appSettings().contains("dice/rollMyOwn"));
    zv::ui::appSettings().remove("windows/mainGeometry");
}

}  // namespace
