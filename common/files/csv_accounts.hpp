// G/L accounts, repetitive charges and customers as CSV files, for moving a
// company's books in or out: a header row naming the columns, then one row
// per item. Export writes a list in key order; import checks every row of
// every file against the rules of the lists and against each other before
// anything is written, and then adds the items as new entries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/account_books.hpp"

namespace arbill {

// ---- the CSV text itself ----

struct CsvRow {
  int line = 0;  // the file line the row starts on, from 1
  std::vector<std::string> fields;
};

constexpr char kCsvComma = ',';
constexpr char kCsvQuote = '"';

// Fields are separated by commas (or the separator given); a field in
// double quotes may hold separators, line ends and doubled quotes. Lines end
// in CR LF or LF; lines holding nothing are skipped. False, with the line,
// when a quote is never closed.
bool parse_csv(std::string_view text, std::vector<CsvRow>& rows, int& bad_line,
               char separator = kCsvComma);
// One row with its CR LF; a field holding a comma, a quote or a blank at an
// end is quoted.
std::string csv_line(const std::vector<std::string>& fields);

// ---- the three files ----

enum class CsvList { kGlAccounts, kRepetitiveCharges, kCustomers };

// The header row of each file.
const std::vector<std::string>& csv_columns(CsvList list);
// "G/L account", "repetitive charge", "customer".
const char* csv_item_name(CsvList list);
// How many items an import or export took: "1 customer", "3 customers".
std::string counted_items(size_t count, const std::string& item);
// The directory list the file's items belong to.
int csv_directory_list(CsvList list);

// Amounts in the files are units with two decimals ("1234.56", "-5.00").
std::string csv_amount(double cents);
// Cents of such a text ("12", "12.5", "-0.05", ".50"); false when it is none.
bool csv_cents(std::string_view text, double& cents);

// The whole file of one list, header included.
std::string export_csv(const CompanyBooks& books, CsvList list);

struct ImportFile {
  CsvList list;
  std::string name;  // as the operator knows it, for the problems
  std::string text;
};

// A bad row, or a bad file (line 0), and what is wrong with it.
struct ImportProblem {
  std::string file;
  int line = 0;
  std::string field;  // the column; empty for the row or the file as a whole
  std::string problem;
  // "CUST.CSV line 4, field billing_type: must be A, F, P or V"
  std::string text() const;
};

struct ImportPlan {
  std::vector<GlAccount> accounts;
  std::vector<RepetitiveCharge> charges;
  std::vector<Customer> customers;
  int items() const {
    return static_cast<int>(accounts.size() + charges.size() + customers.size());
  }
};

// Checks every row of the files: the header, each field, keys unique within
// a file and new to the company's list, the accounts the charges name and
// the charges the customers name (in the company or in the files), and room
// in the directory for all of them. The plan holds the items when no
// problem was found.
std::vector<ImportProblem> plan_import(const CompanyBooks& books,
                                       const std::vector<ImportFile>& files, ImportPlan& plan);
// Adds the planned items: accounts, then charges, then customers. Stops at
// the first refusal (a full disk) and returns it.
Refusal apply_import(CompanyBooks& books, const ImportPlan& plan);

}  // namespace arbill
