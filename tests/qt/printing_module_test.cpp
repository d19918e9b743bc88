// The printing module the program loads on the first Print or Page Setup:
// built beside the programs, loadable with every symbol bound against a
// program that exports its own (this test program exports all of them; zelvars
// only those the module takes, which the printing_module_binds_in_program
// test checks), and offering both entry points under the names the loader asks for.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "print/qt/printing_module.hpp"

TEST(PrintingModule, LoadsFromBesideTheProgramWithBothEntryPoints) {
    QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(kPrintingModuleName));
    // Every symbol bound at once: one the module needs and the program lacks
    // fails here rather than at the user's first Print.
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    EXPECT_NE(module.resolve(kPrintRecordFormEntry), nullptr);
    EXPECT_NE(module.resolve(kPageSetupEntry), nullptr);
}
