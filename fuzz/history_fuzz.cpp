// Arbitrary bytes into the net worth history reader: it may refuse them but
// never crash, and a history it accepts must keep its limits, write back to
// bytes that read as the same history, and total within the currency range.

#include "networth/history.h"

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
    const tw::HistoryRead read = tw::parseHistory(bytes);
    if (!read.ok) {
        check(!read.error.empty() && read.history.entries.empty());
        return 0;
    }
    const tw::History &h = read.history;
    check(h.entries.size() <= std::size_t(tw::kMaxHistoryDates));
    for (std::size_t i = 0; i < h.entries.size(); ++i) {
        const tw::HistoryEntry &e = h.entries[i];
        check(i == 0 || h.entries[i - 1].date < e.date);
        check(e.assets.size() <= std::size_t(tw::kNetLines) &&
              e.liabilities.size() <= std::size_t(tw::kNetLines));
        check(!e.assets.empty() || !e.liabilities.empty());
    }

    const std::string written = tw::historyBytes(h);
    const tw::HistoryRead again = tw::parseHistory(written);
    check(again.ok && again.history == h);
    check(tw::historyBytes(again.history) == written);

    // Totals, changes and the by-line table must not throw.
    const std::vector<tw::HistoryRow> rows = tw::historyRows(h);
    check(rows.size() == h.entries.size());
    for (const tw::HistoryRow &r : rows)
        check(r.netWorth == r.assets - r.liabilities);
    for (const tw::ByLineRow &r : tw::byLineRows(h))
        check(r.amounts.size() == h.entries.size());
    return 0;
}
