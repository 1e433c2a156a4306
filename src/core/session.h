#pragma once
// The little every tool shares: the personal settings of "Personalize
// Settings". The application owns the one Session and hands it to each tool;
// everything else a tool works with is its own. The folders the program works
// in follow from the program's folder (widgets/userfiles.h), so nothing about
// them is kept here.

#include "core/printmodel.h"
#include "core/settings.h"

#include <string>
#include <utility>

namespace tw
{

struct Session {
    std::string currencySymbol;
    // 0 the printer's standard font; 1..3 bold fixed pitch of 10, 11, 12 points.
    int printerFontChoice = 0;
    std::string ownerName;
    // Where printouts and graphs go: the printer, a PDF file, a preview first.
    PrintTo printTo = PrintTo::Printer;

    // What a printout headed `heading` takes from the settings.
    ReportSetup reportSetup(std::string heading) const
    {
        return {std::move(heading), printerFontChoice, currencySymbol, printTo};
    }

    Settings settings() const { return {currencySymbol, printerFontChoice, ownerName, printTo}; }
    void apply(const Settings &s)
    {
        currencySymbol = s.currencySymbol;
        printerFontChoice = s.printerFontChoice;
        ownerName = s.ownerName;
        printTo = s.printTo;
    }
};

} // namespace tw
