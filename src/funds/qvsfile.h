#pragma once
// The investment database file (".qvs"): one item line per line, CR LF.
//
//   line 1             record count, fund count, "All Records", "31"
//   one line per fund  name, number text (" 1" .. " 30")
//   one per record     fund number, price, shares, commission, cash dividend,
//                      book value, code, #yyyy-mm-dd#
//
// The reader fills a fresh FundBook and succeeds only when the whole file
// was read, so a caller swaps it in only then. It is strict about shape
// (exact item counts, counts that match the lines, whole counts within 30
// funds and 1000 records, fund numbers 1..funds, codes B S C D F U) and
// lenient about what older files or other editors put in: a byte-order
// mark, bare LF, a missing last line end, empty lines after the last
// record, a lower-case code letter, more than four decimals (rounded halves
// to even), control characters in names (dropped), text that is not UTF-8
// (read as Windows-1252).

#include "core/filestamp.h"
#include "funds/fundmodel.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tw
{

// Files larger than this are refused before they are read.
inline constexpr std::size_t kMaxQvsFileBytes = 1024 * 1024;

struct QvsRead {
    bool ok = false;
    FundBook book;
    // When not ok: the line (1-based; 0 for the file as a whole) and what
    // is wrong with it.
    int line = 0;
    std::string error;
    FileStamp stamp; // of the bytes read, by readQvsFile
};

QvsRead parseQvs(std::string_view bytes);
// parseQvs of the file's contents, read through the bounded reader; a
// missing or unreadable file, a folder, a device or FIFO, or a too large
// file fails with line 0 and the cause.
QvsRead readQvsFile(const std::string &path);

// The file's bytes. The book must pass bookFault (a name with a quote or a
// line break cannot be written and would throw std::invalid_argument).
std::string qvsBytes(const FundBook &book);
// Replaces the file through writeFileKeepingBackup (the replaced file stays
// as its ".bak"); on failure the old file is untouched and `error` names the
// file and the cause.
bool writeQvsFile(const std::string &path, const FundBook &book, std::string *error);

} // namespace tw
