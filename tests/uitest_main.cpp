#include "widgets/dialogs.h"
#include "widgets/printer.h"

#include "widgets/application.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// The Qt dialogs, except that a printout lands as a PDF in a temporary
// folder, as on a system without a printer.
class NoPrinterDialogs : public tw::QtDialogs
{
  public:
    explicit NoPrinterDialogs(const QString &pdfFolder) : pdfFolder_(pdfFolder) {}
    bool printPages(QWidget *parent, const std::vector<tw::Page> &pages, const QString &reportName,
                    tw::PrintTo where) override
    {
        return tw::printPages(pages, reportName, environment(where), parent);
    }
    bool printPicture(QWidget *parent, const tw::PageRenderer &render, const QString &reportName,
                      tw::PrintTo where) override
    {
        return tw::printPicture(render, reportName, environment(where), parent);
    }

  private:
    tw::PrinterEnvironment environment(tw::PrintTo where) const
    {
        return {where, [] { return false; }, pdfFolder_, {}};
    }
    QString pdfFolder_;
};

} // namespace

// Window tests never need a display or a printer: they run on Qt's offscreen
// platform, and a printout that slips past the scripted dialogs lands as a
// PDF in a temporary folder instead of on a real printer.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A home of the tests' own: the documents folder a save may fall back
    // to is made there, not in the user's home.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
    tw::Application app(argc, argv);
    QTemporaryDir pdfFolder;
    NoPrinterDialogs noPrinter(pdfFolder.path());
    tw::setDialogs(&noPrinter);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    tw::setDialogs(nullptr);
    return status;
}
