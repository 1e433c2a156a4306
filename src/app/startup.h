#pragma once
// Start of the program: the program's folder becomes the current folder,
// the personal settings are read, the backdrop is shown and the main menu
// above it.

#include "app/backdrop.h"
#include "app/mainmenu.h"

#include <QString>

#include <memory>

namespace tw
{

struct Session;

struct StartedWindows {
    std::unique_ptr<Backdrop> backdrop;
    std::unique_ptr<MainMenu> menu; // destroyed first, with any open tool
};

// Runs the start-up sequence and returns the two windows, both shown.
// `programFolder` empty means the folder of the running program; a folder
// that cannot be entered leaves the current folder as it is.
StartedWindows startUp(Session &session, const QString &programFolder = QString());

// Reads "Personal.twl" of the current folder into the window's state
// (the currency symbol, the printer font choice, the owner's name; the lines per page 53 when the
// file is missing or incomplete) and shows or hides the menu's MyName label.
void readSettings(Session &session, MainMenu &menu);

// The tools the menu can open: the one place where a tool window is tied to
// its menu button.
void registerTools(MainMenu &menu);

} // namespace tw
