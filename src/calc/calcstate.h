#pragma once
// What one calculator window holds: the numbers of its entry boxes, the
// figures of its last calculation and the lines its printout repeats. Each
// window has its own, so nothing one calculator leaves behind reaches the
// next. The engines fill it; the window paints, graphs and prints from it.

#include "core/currency.h"
#include "core/printmodel.h"
#include "core/tables.h"

#include <string>

namespace tw
{

struct CalcState {
    Array1<Currency> inputs;         // the entry boxes' numbers, by box index
    Array2<Currency> table;          // the result rows, by (column, row)
    Array2<Currency> entries;        // a comparison list's figures, by (column, entry)
    Array2<std::string> entryNames;  // the comparison list's names, column 0
    Array1<std::string> texts;       // texts a calculation keeps for its printout
    Array1<std::string> reportLines; // lines a comparison printout repeats
    int results = 0;                 // rows (or entries) of the last calculation; 0: none
};

} // namespace tw
