// Arbitrary bytes into the net worth file reader: it may refuse them but
// never crash, and a statement it accepts must write back to bytes that read
// as the same statement, and must calculate within the currency range.

#include "networth/qvwfile.h"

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
    tw::QvwRead read = tw::parseQvw(bytes);
    if (!read.ok) {
        check(!read.error.empty());
        return 0;
    }
    for (const tw::NetList *list : {&read.statement.assets, &read.statement.liabilities})
        for (const tw::NetLine &line : *list)
            if (line.amount)
                check(line.amount->raw() % 100 == 0 &&
                      line.amount->raw() < tw::kNetAmountLimitCents * 100 &&
                      line.amount->raw() > -tw::kNetAmountLimitCents * 100);

    tw::QvwWrite written = tw::qvwBytes(read.statement);
    check(written.ok);
    tw::QvwRead again = tw::parseQvw(written.bytes);
    check(again.ok && again.statement == read.statement);
    check(tw::qvwBytes(again.statement).bytes == written.bytes);

    tw::StatementResult r = tw::recalculateStatement(read.statement); // must not throw
    check(r.netWorth == r.assetTotal - r.liabilityTotal);
    check(r.assetCount <= tw::kNetLines && r.liabilityCount <= tw::kNetLines);
    return 0;
}
