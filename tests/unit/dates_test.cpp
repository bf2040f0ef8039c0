#include "dates.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace arbill {
namespace {

// Dates on both sides of 2000: typed, as the files store them, as the
// ledger journal and the CSV files write them, and their day numbers. The
// rows are in date order.
struct KnownDate {
  const char* typed;
  Date date;
  int stored;
  const char* iso;
  const char* long_text;
  int day;
};
const KnownDate kKnownDates[] = {
    {"01/01/80", {1980, 1, 1}, 800101, "1980-01-01", "01/01/1980", 29220},
    {"02/29/84", {1984, 2, 29}, 840229, "1984-02-29", "02/29/1984", 30740},
    {"01/31/86", {1986, 1, 31}, 860131, "1986-01-31", "01/31/1986", 31442},
    {"12/15/99", {1999, 12, 15}, 991215, "1999-12-15", "12/15/1999", 36508},
    {"12/31/99", {1999, 12, 31}, 991231, "1999-12-31", "12/31/1999", 36524},
    {"01/01/00", {2000, 1, 1}, 1000101, "2000-01-01", "01/01/2000", 36525},
    {"01/31/00", {2000, 1, 31}, 1000131, "2000-01-31", "01/31/2000", 36555},
    {"02/29/00", {2000, 2, 29}, 1000229, "2000-02-29", "02/29/2000", 36584},
    {"01/04/27", {2027, 1, 4}, 1270104, "2027-01-04", "01/04/2027", 46390},
    {"12/31/79", {2079, 12, 31}, 1791231, "2079-12-31", "12/31/2079", 65744},
};

TEST(Dates, KnownDatesThroughParseStoreReadAndShow) {
  for (const KnownDate& known : kKnownDates) {
    SCOPED_TRACE(known.typed);
    std::optional<Date> parsed = parse_date(known.typed);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, known.date);
    EXPECT_EQ(date_number(*parsed), known.stored);
    EXPECT_EQ(date_number(known.typed), known.stored);
    // A single-precision real holds the number exactly, negated too.
    EXPECT_EQ(static_cast<double>(static_cast<float>(-known.stored)), -known.stored);
    EXPECT_EQ(stored_date(known.stored), known.date);
    EXPECT_EQ(day_number(known.date), known.day);
    EXPECT_EQ(date_text(known.date), known.typed);
    EXPECT_EQ(date_text(static_cast<double>(known.stored)), known.typed);
    EXPECT_EQ(date_text(-static_cast<double>(known.stored)), known.typed);  // a batch start
    EXPECT_EQ(iso_date_text(known.date), known.iso);
    EXPECT_EQ(long_date_text(known.date), known.long_text);
    EXPECT_EQ(parse_date_or_long(known.long_text), known.date);
    EXPECT_EQ(parse_date_or_long(known.typed), known.date);
  }
}

// Stored numbers, dates and day numbers keep one order, over 12/31/99 too.
TEST(Dates, StoredNumbersSortAsTheDatesDo) {
  for (size_t k = 1; k < std::size(kKnownDates); ++k) {
    const KnownDate& earlier = kKnownDates[k - 1];
    const KnownDate& later = kKnownDates[k];
    SCOPED_TRACE(std::string(earlier.typed) + " before " + later.typed);
    EXPECT_LT(earlier.date, later.date);
    EXPECT_LT(earlier.stored, later.stored);
    EXPECT_LT(day_number(earlier.date), day_number(later.date));
  }
}

TEST(Dates, DaysBetweenDatesOverTheTurnOfTheCentury) {
  struct Case {
    Date from, to;
    int days;
  } cases[] = {
      {{1999, 12, 15}, {2000, 1, 31}, 47},    // an invoice of 12/15/99 on 01/31/00
      {{1999, 12, 31}, {2000, 1, 1}, 1},      // the turn of the century
      {{2000, 2, 28}, {2000, 3, 1}, 2},       // 2000 is a leap year
      {{2027, 2, 28}, {2027, 3, 1}, 1},       // 2027 is none
      {{1999, 1, 1}, {2000, 1, 1}, 365},      // a common year
      {{2000, 1, 1}, {2001, 1, 1}, 366},      // a leap year
      {{1980, 1, 1}, {2079, 12, 31}, 36524},  // the whole range
  };
  for (const Case& c : cases)
    EXPECT_EQ(day_number(c.to) - day_number(c.from), c.days)
        << date_text(c.from) << " to " << date_text(c.to);
}

TEST(Dates, TheTwoDigitYearWindow) {
  struct Case {
    int two_digits, year;
  } cases[] = {{80, 1980}, {99, 1999}, {0, 2000}, {27, 2027}, {79, 2079}};
  for (const Case& c : cases) {
    EXPECT_EQ(windowed_year(c.two_digits), c.year);
    EXPECT_EQ(two_digit_year(c.year), c.two_digits);
  }
}

TEST(Dates, TypedShapesAndRefusals) {
  struct Case {
    const char* typed;
    const char* shown;  // nullptr: refused
  } cases[] = {
      {"2/29/84", "02/29/84"}, {"02-29-00", "02/29/00"},
      {"010427", "01/04/27"},  {"1/4/27", "01/04/27"},
      {"02/29/85", nullptr},   {"02/29/27", nullptr},
      {"02/30/00", nullptr},   {"13/01/86", nullptr},
      {"00/10/86", nullptr},   {"01/00/86", nullptr},
      {"01/05/1986", nullptr}, {"1/5/8", "01/05/08"},
      {"MM/DD/YY", nullptr},   {"", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<Date> date = parse_date(c.typed);
    if (c.shown == nullptr) {
      EXPECT_FALSE(date) << c.typed << " gave " << (date ? date_text(*date) : "");
    } else {
      ASSERT_TRUE(date) << c.typed;
      EXPECT_EQ(date_text(*date), c.shown) << c.typed;
    }
  }
}

// Four-digit years are the files' from outside; they must be of 1980-2079.
TEST(Dates, FourDigitYearsOfTheBooksOnly) {
  EXPECT_EQ(parse_date_or_long("1/4/2027"), (Date{2027, 1, 4}));
  EXPECT_EQ(parse_date_or_long("01-04-2027"), (Date{2027, 1, 4}));
  for (const char* refused :
       {"12/31/1979", "01/01/2080", "02/29/1900", "02/29/2100", "01/04/027", "01/04/20270"})
    EXPECT_FALSE(parse_date_or_long(refused)) << refused;
}

TEST(Dates, StoredNumbersThatHoldNoDate) {
  for (double bad : {0.0, 0.4, -860105.0, 860105.5, 850229.0, 861301.0, 860100.0, 860132.0,
                     1790229.0, 1800101.0, 1991231.0, 229.0, std::nan(""), HUGE_VAL}) {
    EXPECT_FALSE(stored_date(bad)) << bad;
    EXPECT_EQ(is_stored_date(bad), bad == 0) << bad;
  }
}

// A new company starts on January 1, 1977, and older files may hold dates
// before 1980: they are read as what they are, though no one types them.
TEST(Dates, StoredDatesBefore1980StayReadable) {
  EXPECT_EQ(stored_date(770101), (Date{1977, 1, 1}));
  EXPECT_EQ(date_text(770101.0), "01/01/77");
  EXPECT_EQ(stored_date(50102), (Date{1905, 1, 2}));
  EXPECT_EQ(day_number(Date{1977, 1, 1}), 28125);
  EXPECT_EQ(day_number(Date{1900, 1, 1}), 1);
}

TEST(Dates, ShownTextOfAStoredNumberRoundsToTheDay) {
  struct {
    double stored;
    const char* shown;
  } cases[] = {
      {50102, "01/02/05"},  // a year below ten keeps its zero
      {860105.4, "01/05/86"}, {860104.5, "01/05/86"}, {1270103.5, "01/04/27"}, {0, ""}, {0.4, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(date_text(c.stored), c.shown) << c.stored;
}

}  // namespace
}  // namespace arbill
