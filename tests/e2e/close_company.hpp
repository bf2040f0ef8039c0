// The companies and keys of the end-of-period scenarios: a balance-forward
// and an open-item company whose closing is worked out by hand, posted by
// command 31 in a run of its own and then closed by command 41.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "posting_company.hpp"

namespace arbill::e2e {

// Programs on drive A (a diskette that is always in), the company on the
// fixed disk C, and the extra drive lines; the drives' folders are made.
std::string close_conf(const std::string& extra_lines = "");
void make_drive_folders(const TestInstallation& installation, const std::string& letters);

// The balance-forward company of the posting scenarios (posting_company.hpp)
// and four customers more, the worked examples of the ageing:
//   206 Worked Example (A): 1.00, 0.50, 0.20, 0.10, unaged 0.05; an invoice
//       of 0.30, a receipt of 0.40
//   207 Credit Balance (A): -10.00 in interval 0; an invoice of 5.00
//   208 Credit Revolving (F, payment 25.00): the same
//   209 Variable Example (V, payment 20.00): 1000.00 in interval 0; an
//       invoice of 30.00
// Customer 206 has counters 3, 10, 2, 5 and a high balance of 200.00.
void add_balance_forward_company(PostingCompany& company);

// An open-item company that keeps the invoice index. Accounts 1000, 1100,
// 4000, 4500; one repetitive charge (code 7). Customers 301 Open Hardware,
// 302 All Supply, 303 Journal Charge, 304 Journal Credit, 305 Finance
// Charge, 306 No Entries (a stale 9.99 in interval 0). The journal, with
// the record each entry starts at:
//    1  invoice 0950 of 10/15/85 carried from earlier at age 3, customer
//       301: 8.00, "Old tools"
//    5  invoice 1001, batch start 01/05/86, 301: 100.00, "Spring order"
//   10  invoice 1002, 301: 50.00
//   13  invoice 1003, 302: 30.00
//   16  invoice 1004, 302: 40.00, "Long description over twenty"
//   22  invoice 1005 of 01/06/86, 301, no amount
//   24  receipt, batch start 01/15/86, 301, invoice " 1001": 30.00
//   27  receipt, 301, invoice 1002: 50.00
//   30  receipt, 302, invoice ALL: 50.00
//   33  journal entry 1 of 01/20/86: 1100 debit 25.00 customer 303, 1100
//       credit 25.00 customer 304; statement explanation "Adjustment"
//   44  finance charge F/C305, batch start 01/31/86, 305: 1.50
// Item 11 is 48.
// Status item 6 says both charges were posted.
void add_open_item_company(PostingCompany& company);

// Posts the ledger (command 31) in a run of its own; after are the keys
// for its messages.
void post_ledger(const TestInstallation& installation, const std::string& after = "");
// Signs in, queues 41, and types the keys at the end-of-period screens.
RunResult close_period(const TestInstallation& installation, const std::string& keys);

// The first of the snaps the {SNAP} keys took showing the start screen.
const Snap* start_screen_snap(const RunResult& run);

// A customer as the closing leaves it.
struct ClosedCustomer {
  int number;
  int chain_head, chain_tail;
  double last_date;
  std::array<double, kAmountSlots> amounts;
  std::array<int, kCounterSlots> counters;
};
void expect_customer(const PostingCompany& company, const ClosedCustomer& expected);

// The files of a drive's folder that a DOS search finds (not the hidden
// ones of the file layer).
std::vector<std::string> drive_files(const TestInstallation& installation, char drive);

}  // namespace arbill::e2e
