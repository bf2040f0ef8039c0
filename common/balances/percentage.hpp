// A percentage of a balance in whole cents: the minimum payment of a
// revolving customer (a percentage of its current balance) and the finance
// charge (the rates of the overdue balance); and the share of a total, as
// the receivables reports show each ageing interval's.
//
// The balance in whole cents times the rate in hundredths of a percent is
// a whole number, and the part is that number divided by 10000, worked in
// integers: a part that is a whole number of cents is exactly that number,
// where binary floating point misses some (29 % of 8.00 is 2.32, not the
// 2.3199... that 800 x 0.29 gives and INT takes down to 2.31).
#pragma once

namespace arbill {

// How the part is brought to whole cents.
enum class CentRounding {
  kDown,     // INT(part): the minimum payment
  kNearest,  // INT(part + .5), a half cent up: the finance charge
};

// rate percent of cents, rate in hundredths of a percent (2900 = 29.00 %).
double percentage_of(double cents, double rate, CentRounding rounding);

// A whole in tenths of a percent.
constexpr int kWholeInTenths = 1000;

// The share of part (from 0 up to whole) in whole, in tenths of a percent
// to the nearest tenth, a half tenth up: 2.01 of 4.00 is 50.25 %, which
// shows as 50.3 %.
int share_in_tenths(double part, double whole);

}  // namespace arbill
