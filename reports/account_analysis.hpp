// Command 37, account analysis: what the run and its selection screen share.
#pragma once

#include <vector>

#include "report_company.hpp"

namespace arbill::reports {

// The analysis options of the queue entry.
namespace analysis_option {
constexpr int kAll = 1;
constexpr int kSelective = 2;
constexpr int kCurrentPastDue = 3;
constexpr int kYtdPastDue = 4;
constexpr int kWaiveFinanceCharge = 5;
}  // namespace analysis_option

// The selective accounts' screen: up to 20 customers queued by number, the
// same one as often as wanted; their positions in the customer list in the
// order queued, once the operator asks for them to be printed. Empty when
// the operator leaves the screen.
std::vector<int> select_analysis_customers(Ui& ui, const ReportCompany& company);

// The analyses queued next, one after another without the queue runner:
// while the next queue entry is another account analysis it is taken out of
// the queue and run at once with its option. Then the queue runner takes
// over.
[[noreturn]] void run_queued_analyses(ReportCompany& company);

}  // namespace arbill::reports
