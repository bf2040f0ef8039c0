// A large company for the benchmarks, written through the common layer's
// writers from one seed: 100 G/L accounts, 20 repetitive charges, customers of
// every billing type, and a journal of invoices, receipts, cash sales,
// finance charges and multi-line general-journal entries with explanations,
// sized with the number of customers (2 000 customers: about 30 000 records,
// leaving room for the finance charges and the repetitive charges that a run
// of commands 32 and 14 appends below record 32 767).
//
// The ledger method is the company's, so a balance-forward and an open-item
// company are two companies. Each is configured for the transfer, with the
// general-accounting company it transfers to beside it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "files/company_files.hpp"
#include "files/status_file.hpp"

namespace arbill::bench {

struct CompanyShape {
  int customers = 2000;
  bool open_item = false;
  // The records the journal is filled to; 0 for the default of the size.
  int journal_records = 0;
  unsigned seed = 1986;

  int journal_target() const;
  std::string label() const;  // "bf-2000", "oi-2000"
};

constexpr const char* kCompanyCode = "BENCH1";
constexpr const char* kPassword = "SECRET";
constexpr char kDataDrive = 'C';
constexpr int kAccounts = 100;
constexpr int kRepetitiveCharges = 20;
constexpr int kCash = 1000;
constexpr int kReceivables = 1100;
constexpr int kFinanceChargeIncome = 1500;

// Writes the installation (program drive A, data drive C, reports to the
// report file) and the company into home, which must exist and be empty.
void write_large_company(const std::string& home, const CompanyShape& shape);

// The DOS name of a company file on the data drive.
std::string company_file(CompanyFileKind kind);

}  // namespace arbill::bench
