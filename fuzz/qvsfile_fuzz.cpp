// Arbitrary bytes into the investment file reader: it may refuse, never
// crash; what it accepts is a book the tables can hold, which writes and
// reads back identical, and a refusal hands back nothing.

#include "funds/qvsfile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace
{

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const tw::QvsRead read = tw::parseQvs(bytes);
    if (!read.ok) {
        check(!read.error.empty());
        check(read.book == tw::FundBook{});
        return 0;
    }
    check(!tw::bookFault(read.book));
    const std::string written = tw::qvsBytes(read.book);
    const tw::QvsRead again = tw::parseQvs(written);
    check(again.ok);
    check(again.book == read.book);
    check(tw::qvsBytes(again.book) == written);

    tw::FundBook book;
    tw::installBook(book, read.book);
    check(book == read.book);
    for (int fund = 1; fund <= book.fundCount(); ++fund) {
        try {
            const tw::FundTotals t = tw::fundTotals(book, fund);
            (void)tw::averageCost(t.bookCost, t.sharesHeld);
        } catch (const tw::CurrencyOverflow &) {
            // Sums beyond the range are reported to the user, not wrapped.
        }
    }
    return 0;
}
