// The company configuration file ".CNF" on the data drive.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace arbill {

// The character that separates the parts of the company line.
constexpr char kCompanyLineSeparator = 20;

struct CompanyConfig {
  std::string name;
  std::string password;  // stored scrambled, as sign-in compares it
  std::string extra;     // the eight-character text
  std::array<std::string, 4> texts;
  std::array<double, 19> numbers{};  // N(0) .. N(18)
  std::array<double, 3> doubles{};   // D(0) .. D(2)

  // What the entries of the invoice register and the cash receipts journal
  // follow: the open-item ledger method (N(1) = 1; anything else is balance
  // forward), an invoice index kept (N(3) = 1), and invoices numbered
  // automatically (N(4) 0, 1 and any value but 2, free text).
  bool open_item() const;
  bool keeps_invoice_index() const;
  bool numeric_numbering() const;
};

constexpr int kFreeTextNumbering = 2;

// Configuration numbers the programs read.
namespace config_number {
constexpr int kCompanyHeading = 0;
constexpr int kLedgerMethod = 1;       // 1 open item, 0 balance forward
constexpr int kTransfer = 2;
constexpr int kKeepIndex = 3;
constexpr int kInvoiceNumbering = 4;   // 0 or 1 numeric, 2 free text
constexpr int kReceivables = 5;        // 0: never specified
constexpr int kCash = 6;
constexpr int kFinanceCharge = 7;
constexpr int kRate1 = 8;
constexpr int kRate2 = 9;
constexpr int kMinimumPayment = 10;
constexpr int kAgeingInterval = 11;
constexpr int kFiscalYearEnd = 14;
}  // namespace config_number
namespace config_double {
constexpr int kMinimumFinanceCharge = 1;
constexpr int kRateBreak = 2;
}  // namespace config_double

// Splits a company line at its separators into name, password and text.
void split_company_line(const std::string& line, const std::string& no_password_marker,
                        CompanyConfig& config);
std::string company_line(const CompanyConfig& config);

// A DOS error number or 0; a file that ends early is error 62.
int read_company_config(const std::string& dos_name, CompanyConfig& config);
int write_company_config(const std::string& dos_name, const CompanyConfig& config);
// The lines of the file: the company line, the texts, the numbers, the doubles.
std::vector<std::string> company_config_lines(const CompanyConfig& config);

// The configuration a new company is created with.
CompanyConfig new_company_config(const std::string& no_password_marker);

// The stored password a company accepts every password with: the setting
// no_password_marker of arbill.conf, "KEMPLO" when it is not set.
std::string no_password_marker();
bool accepts_any_password(const CompanyConfig& config);

// Sign-in's scrambling: capitals, then each character lowered by its position.
std::string scramble_password(const std::string& typed);

}  // namespace arbill
