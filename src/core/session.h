#pragma once
// The little every tool shares: the personal settings of "Personalize
// Settings". The application owns the one Session and hands it to each tool;
// everything else a tool works with is its own. The folders the program works
// in follow from the program's folder (widgets/userfiles.h), so nothing about
// them is kept here.

#include "core/settings.h"

#include <string>

namespace tw
{

struct Session {
    std::string currencySymbol;
    // 0 the printer's standard font; 1..3 bold fixed pitch of 10, 11, 12 points.
    int printerFontChoice = 0;
    std::string ownerName;
    // Printouts become a PDF file even when a printer is installed.
    bool printToPdf = false;

    Settings settings() const { return {currencySymbol, printerFontChoice, ownerName, printToPdf}; }
    void apply(const Settings &s)
    {
        currencySymbol = s.currencySymbol;
        printerFontChoice = s.printerFontChoice;
        ownerName = s.ownerName;
        printToPdf = s.printToPdf;
    }
};

} // namespace tw
