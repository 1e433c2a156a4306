// Arbitrary bytes into the price list reader: it may refuse them but never
// crash; a list it takes gives each fund at most one price, one the price
// cell could have been typed to show, and written back as a plain list it
// reads as the same prices.

#include "core/numfmt.h"
#include "funds/priceimport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace
{

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// Two names alike but for case, one holding a comma, letters beyond ASCII.
const std::vector<std::string> kFunds = {"Growth Fund", "Income Fund", "Smith, Jones Fund",
                                         "Émile Fonds", "growth fund", "ΣΑΣ Fund"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const tw::PriceList list = tw::parsePriceList(bytes, kFunds, "DM");
    check(!tw::priceListMessage(list, "prices.csv", kFunds).empty());
    if (!list.ok) {
        check(!list.error.empty() && list.line >= 0);
        check(static_cast<std::size_t>(list.line) <= size + 1);
        return 0;
    }

    const tw::Currency highest = *tw::readLeadingCurrency("9999999.9999");
    std::vector<bool> priced(kFunds.size() + 1, false);
    int lastRow = 0;
    for (const tw::ImportedPrice &p : list.prices) {
        check(p.fundRow > lastRow && p.fundRow <= static_cast<int>(kFunds.size()));
        lastRow = p.fundRow;
        priced[static_cast<std::size_t>(p.fundRow)] = true;
        check(p.line >= 1 && p.price >= tw::Currency() && p.price <= highest);
        check(p.cellText == tw::formatNumber(p.price, tw::priceEntryRules().amountPattern));
    }
    for (int row : list.fundsWithout)
        check(row >= 1 && row <= static_cast<int>(kFunds.size()) &&
              !priced[static_cast<std::size_t>(row)]);
    check(list.prices.size() + list.fundsWithout.size() == kFunds.size());
    for (std::size_t i = 1; i < list.unknown.size(); ++i)
        check(list.unknown[i].line > list.unknown[i - 1].line);

    // Written back with quoted names and four decimals: the same prices.
    std::string again;
    for (const tw::ImportedPrice &p : list.prices)
        again += "\"" + kFunds[static_cast<std::size_t>(p.fundRow - 1)] + "\"," +
                 tw::formatNumber(p.price, "0.0000") + "\r\n";
    if (list.prices.empty())
        return 0;
    const tw::PriceList reread = tw::parsePriceList(again, kFunds);
    check(reread.ok && reread.prices.size() == list.prices.size());
    for (std::size_t i = 0; i < list.prices.size(); ++i)
        check(reread.prices[i].fundRow == list.prices[i].fundRow &&
              reread.prices[i].price == list.prices[i].price &&
              reread.prices[i].cellText == list.prices[i].cellText);
    return 0;
}
