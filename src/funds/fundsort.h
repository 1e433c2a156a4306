#pragma once
// Sorting the funds by name and the records by date, and deleting a record
// or an empty fund. Both sorts are stable, so records of one day and funds
// of one name keep the order they had. Deleting removes the entry itself
// and closes the gap: no entry is ever marked with a value that is meant to
// sort last.
//
// Each routine raises the changed flag.

#include "funds/fundmodel.h"

namespace tw
{

// Funds 1..fundCount in order of their names, compared by character code
// (upper-case letters before lower-case ones). Only the names move: row k
// keeps number k, and every record follows its fund to its new number.
// The holdings are not rearranged: callers forget the current prices.
void sortFundsByName(FundFile &file);

// Records 1..recordCount in ascending date order.
void sortRecordsByDate(FundFile &file);

// Removes record `row` (1..recordCount); the records that remain are in
// ascending date order afterwards.
FundChange deleteRecord(FundFile &file, int row);

// Removes fund `fund` (1..fundCount), which must have no record
// (FundNotEmpty otherwise). The funds after it move up a row and their
// records follow; the funds are then in name order, and the current prices
// are forgotten.
FundChange deleteFund(FundFile &file, int fund);

} // namespace tw
