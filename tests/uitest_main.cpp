#include "widgets/printer.h"

#include "widgets/application.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Window tests never need a display or a printer: they run on Qt's offscreen
// platform, and a printout that slips past the scripted dialogs lands as a
// PDF in a temporary folder instead of on a real printer.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tw::Application app(argc, argv);
    QTemporaryDir pdfFolder;
    tw::setPrinterProbe([] { return false; });
    tw::setPdfFallbackFolder(pdfFolder.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
