// How the commands of a queue ended, for the menu to say when the queue is
// done ("Post A/R Ledger: 4 582 entries posted"). The record is the file
// "outcome.txt" in the run folder: one line per outcome, in the order the
// commands ended, each at most kOutcomeWidth characters of code page 437
// ended by a line feed, at most kMostOutcomes lines. The menu shows it and
// takes it away; Run Queue and the start of the system remove one left by
// a run that was stopped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace arbill {

constexpr int kOutcomeWidth = 76;
constexpr int kMostOutcomes = 16;

// Adds the outcome of the command that ends (nothing outside a run of the
// supervisor).
void record_outcome(std::string_view text);
// The outcomes recorded, the file taken away.
std::vector<std::string> take_outcomes();
void forget_outcomes(const std::string& run_folder);

// The outcomes as one line of at most width characters: the latest ones
// that fit, joined by "; ".
std::string outcome_line(const std::vector<std::string>& outcomes, int width);

// "1 entry", "4 582 entries": a count with its thousands apart.
std::string counted(long count, std::string_view one, std::string_view many);

}  // namespace arbill
