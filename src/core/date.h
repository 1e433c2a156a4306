#pragma once
// The program's dates (the fund records', the kept net worth statements'):
// how this system writes a short date, how a typed one is read, and the
// ISO form of the files.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace tw
{

// A day-precision date.
struct Date {
    int year = 0, month = 0, day = 0;
    friend bool operator==(const Date &, const Date &) = default;
    friend auto operator<=>(const Date &, const Date &) = default;
};

// How the system writes short dates: the order of the fields, the separator
// and whether day and month are padded to two digits. The year is always
// shown with four digits.
struct DateFormat {
    enum Order { MonthDayYear, DayMonthYear, YearMonthDay };
    Order order = MonthDayYear;
    char separator = '/';
    bool padDay = false;
    bool padMonth = false;
};
// From a short-date pattern such as "M/d/yy", "dd.MM.yy" or "yyyy-MM-dd";
// a pattern with a month name ("d MMM yyyy") gives year-month-day.
DateFormat dateFormatFromPattern(std::string_view pattern);
std::string formatDate(Date date, const DateFormat &format);
// A typed date: three groups of digits separated by "/", ".", "-" or blanks,
// in the format's order (a first group of four digits is always the year).
// A year of one or two digits is placed in the window from 80 years before
// `today` to 19 years after; three digits are refused. Nullopt when the
// text is not a valid calendar date.
std::optional<Date> parseTypedDate(std::string_view text, const DateFormat &format, Date today);
bool isValidDate(Date date);

// Days since 1970-01-01 (negative before) of a valid date: the distance
// between two dates is the difference of their day numbers.
long long dayNumber(Date date);
// "2026-12-14", and the date in such a text (exactly ten characters,
// a valid calendar date); nullopt otherwise.
std::string isoDate(Date date);
std::optional<Date> parseIsoDate(std::string_view text);

} // namespace tw
