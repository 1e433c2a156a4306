/*
 * Reads, writes and counts calendar dates. dateFormatFromPattern boils a locale-style pattern down
 * to a DateFormat: field order, separator and padding. formatDate writes with that DateFormat, and
 * parseTypedDate uses it to decide which typed group is day, month or year. dayNumber maps a date
 * to a running count of days so that dates can be spaced and subtracted. isoDate and parseIsoDate
 * give a fixed year-month-day text that reads back to the same date.
 */
#include "core/date.h"

#include "core/itemline.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace tw
{

bool isValidDate(Date d)
{
    // Forwards to the overload that takes year, month and day as numbers.
    return tw::isValidDate(d.year, d.month, d.day);
}

DateFormat dateFormatFromPattern(std::string_view pattern)
{
    DateFormat f;
    std::string order;
    bool separatorFound = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A quote with no closing partner ends the scan, so the rest of the pattern adds no field
        // and no separator.
        if (c == '\'') { // quoted literal: skip it
            std::size_t end = pattern.find('\'', i + 1);
            if (end == std::string_view::npos)
                break;
            i = end;
            continue;
        }
        if (c == 'd' || c == 'M' || c == 'y') {
            std::size_t run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c)
                ++run;
            // Only a letter's first run places it in the order. A run of two or more pads the day
            // ("dd") or the month ("MM").
            if (order.find(c) == std::string::npos)
                order += c;
            if (c == 'd' && run >= 2)
                f.padDay = true;
            if (c == 'M' && run >= 2)
                f.padMonth = true;
            i += run - 1;
        } else if (!separatorFound && !order.empty() &&
                   !std::isalpha(static_cast<unsigned char>(c))) {
            f.separator = c;
            separatorFound = true;
        }
    }
    // A pattern that names the month ("d MMM yyyy", the C locale's) has no
    // numeric form to follow: dates are then written year-month-day.
    if (pattern.find("MMM") != std::string_view::npos)
        return DateFormat{DateFormat::YearMonthDay, '-', true, true};
    // Only the start of the order counts. "dMy" gives day first, any order starting with "y" gives
    // year first, and all else, an empty pattern included, gives month first.
    if (order.rfind("dM", 0) == 0)
        f.order = DateFormat::DayMonthYear;
    else if (order.rfind("y", 0) == 0)
        f.order = DateFormat::YearMonthDay;
    else
        f.order = DateFormat::MonthDayYear;
    return f;
}

std::string formatDate(Date d, const DateFormat &f)
{
    // The width is a minimum: a value with more digits is written whole.
    auto num = [](int v, int width) {
        std::string s = std::to_string(v);
        if (static_cast<int>(s.size()) < width)
            s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
        return s;
    };
    const std::string day = num(d.day, f.padDay ? 2 : 1);
    const std::string month = num(d.month, f.padMonth ? 2 : 1);
    const std::string year = num(d.year, 4);
    const std::string sep(1, f.separator);
    switch (f.order) {
    case DateFormat::DayMonthYear:
        return day + sep + month + sep + year;
    case DateFormat::YearMonthDay:
        return year + sep + month + sep + day;
    default:
        return month + sep + day + sep + year;
    }
}

std::optional<Date> parseTypedDate(std::string_view text, const DateFormat &f, Date today)
{
    std::vector<std::string> groups;
    std::string cur;
    auto isSeparator = [](char c) { return c == '/' || c == '.' || c == '-' || c == ' '; };
    // Any mix of "/", ".", "-" and blanks splits the groups, and a run of them is one break. Any
    // other character, a letter included, refuses the text.
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            cur += c;
        } else if (isSeparator(c)) {
            if (!cur.empty())
                groups.push_back(std::move(cur));
            cur.clear();
        } else {
            return std::nullopt;
        }
    }
    if (!cur.empty())
        groups.push_back(std::move(cur));
    if (groups.size() != 3)
        return std::nullopt;
    for (const std::string &g : groups)
        if (g.size() > 4)
            return std::nullopt;

    int y = 0, m = 1, d = 2; // indexes of the groups
    // A four-digit first group puts the year first whatever the format says.
    if (groups[0].size() == 4 || f.order == DateFormat::YearMonthDay) {
        y = 0, m = 1, d = 2;
    } else if (f.order == DateFormat::DayMonthYear) {
        d = 0, m = 1, y = 2;
    } else {
        m = 0, d = 1, y = 2;
    }
    // Day and month take one or two digits, the year one, two or four. No group is longer than
    // four digits, so stoi cannot overflow.
    if (groups[m].size() > 2 || groups[d].size() > 2 || groups[y].size() == 3)
        return std::nullopt;
    Date date;
    date.month = std::stoi(groups[m]);
    date.day = std::stoi(groups[d]);
    date.year = std::stoi(groups[y]);
    if (groups[y].size() <= 2) {
        // The century that puts the year within 80 years before today and
        // 19 after.
        const int base = today.year - 80;
        // The year lands between base and base + 99 with the typed last two digits, and the added
        // 100 keeps the remainder non-negative. With base ending in 50, a typed 50 gives base and
        // 49 gives base + 99.
        date.year = base + ((date.year - base) % 100 + 100) % 100;
    }
    if (!isValidDate(date))
        return std::nullopt;
    return date;
}

long long dayNumber(Date date)
{
    // Days from civil (proleptic Gregorian), with March as the first month
    // so that the leap day ends the year.
    const long long y = date.year - (date.month <= 2 ? 1 : 0);
    // Floor division into 400-year eras of 146097 days; taking 399 off first makes a negative year
    // round down, not toward zero.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (date.month + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + date.day - 1;
    // yoe / 4 - yoe / 100 adds the leap days before the year within its era. The final constant
    // only moves the origin, so the difference of two day numbers is the days between the dates.
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::string isoDate(Date date)
{
    char text[16];
    // Month and day are padded to two digits and the year to four, the shape parseIsoDate reads
    // back.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<Date> parseIsoDate(std::string_view text)
{
    // Exactly ten characters with the dashes in place: a sign, a five-digit year or a missing zero
    // is refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    auto number = [&](std::size_t from, std::size_t count, int &out) {
        out = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    Date d;
    // Each part must be all digits, so a sign or blank inside one is refused, and the three values
    // must still form a valid date.
    if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day) || !isValidDate(d))
        return std::nullopt;
    return d;
}

} // namespace tw
