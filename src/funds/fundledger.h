#pragma once
// What the investment manager works on while it is open: the funds, their
// records and the current prices. The fund menu owns the one ledger and
// hands it to its windows; it goes when the manager is left, so nothing of
// it can reach another tool.
//
// Funds live in fundNames rows 1..fundCount (column 0 the name, column 1 the
// number as text with a leading blank, " 1" .. " 30"); row 31 is the
// "All Records" / "31" row that stands for every record. Records live in
// rows 1..recordCount of recordAmounts (columns RecordCol) and recordTexts
// (column 0 the code letter as a text, column 1 the date as a Date). Row 0
// is never a record. Rows beyond the counts are never read.

#include "core/currency.h"
#include "core/tables.h"

#include <string>

namespace tw
{

struct FundLedger {
    Array2<Currency> recordAmounts; // (RecordCol, row)
    Array2<Variant> recordTexts;    // (RecordTextCol, row)
    Array2<Currency> summary;       // (SummaryCol, fund row): prices and the sums made of them
    Array2<std::string> fundNames;  // (0 name / 1 number text, fund row)
    int fundCount = 0;
    int recordCount = 0;
    // The fund shown or listed: 1..fundCount, AllRecordsRow for every record,
    // 0 for none.
    int selectedFund = 0;
    // Raised by every edit; cleared only by a save or an open that succeeded.
    bool changed = false;
    // The bare name of the file in memory; empty when it came from no file.
    std::string fileName;
    // The prices window made the current value table from typed prices.
    bool pricesEntered = false;
};

} // namespace tw
