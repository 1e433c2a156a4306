#pragma once
// Start of the program: the program's folder becomes the current folder,
// the personal settings are read, the backdrop is shown and the main menu
// above it.

#include "app/backdrop.h"
#include "app/mainmenu.h"

#include <QString>

#include <memory>
#include <string>

namespace tw
{

struct Session;

struct StartedWindows {
    std::unique_ptr<Backdrop> backdrop;
    std::unique_ptr<MainMenu> menu; // destroyed first, with any open tool
};

// Runs the start-up sequence and returns the two windows, the backdrop and
// the main menu shown. The current folder becomes `workFolder`, or the
// program's folder when it is empty (tests give a folder of their own); a
// folder that cannot be entered leaves the current folder as it is. A
// `file` given (a whole path) opens its tool instead of showing the menu
// (openAtStart), the tool the active window.
StartedWindows startUp(Session &session, const QString &workFolder = QString(),
                       const std::string &file = std::string());

// Reads the settings file into the session (the currency symbol, the
// printer font choice, the owner's name, where printouts go) and shows or
// hides the menu's MyName label.
void readSettings(Session &session, MainMenu &menu);

// The tools the menu can open: the one place where a tool window is tied to
// its menu button.
void registerTools(MainMenu &menu);

// Opens the tool of a data file given at start (the command line, a file
// opened from the desktop) and reads the file into it, as the tool's own
// "&Open File" does: a file the tool cannot read gets the tool's usual
// message and the tool stays open and empty. A file of neither kind gets a
// message, and the main menu stays.
void openAtStart(MainMenu &menu, const std::string &file);

} // namespace tw
