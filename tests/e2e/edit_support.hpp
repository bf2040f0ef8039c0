// What the scenarios of the edit-accounts program share: the keys that reach
// command 72 and its screens, a company made directly in the files, the
// company's files as bytes and as the dump lists them, and the command-line
// tools.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "company_fixture.hpp"
#include "files/account_books.hpp"

namespace arbill::e2e {

constexpr const char* kEditCode = "ACME01";

// Sign in (no password, or the one given) and run command 72 alone.
std::string edit_accounts_keys(const std::string& password = "");

// Keys at a list screen adding an item and accepting it with "OK? Y".
std::string add_account_keys(int number, const std::string& name);
// The repetitive charge screen: description, account, amount typed as the
// field editor takes amounts ("2500" is 25.00).
std::string add_charge_keys(int code, const std::string& description, int account,
                            const std::string& amount);

// The fields of a customer as typed on its screen; empty texts are kept
// with Enter.
struct TypedCustomer {
  int number = 0;
  std::string name, address1, address2, address3, telephone;
  std::string finance_charge = "Y";
  std::string billing;
  std::string payment;  // minimum payment or charge code, "" for type A
  std::string category;
  std::vector<std::string> balances;      // intervals 0-3 and unaged, "" keeps 0.00
  std::vector<std::string> year_to_date;  // F.C., charges, high balance, four counts
  std::string last_transaction;
};
std::string add_customer_keys(const TypedCustomer& customer);

// Edit accounts (72) from the command prompt and back to it, setting up a
// small company: three accounts (1000 Cash, 1100 Accounts Receivable, 4000
// Sales), the configuration of "Acme Supplies" (balance forward, numeric
// invoices without an index, receivables 1100, cash 1000) and customer 12
// Smith Hardware of billing type A.
std::string set_up_company_keys();

// A company made in the files of drive C without the programs: the files of
// create company, then what arrange adds through the books.
void make_company(const TestInstallation& installation,
                  const std::function<void(CompanyBooks&)>& arrange = nullptr);

// Appends an entry to the company's journal as data entry does (status
// items included), to have something that names a customer and an account.
void append_journal_entry(const TestInstallation& installation, const NewEntry& entry);

// Every file of the company on drive C with its bytes.
std::map<std::string, std::string> company_files(const TestInstallation& installation,
                                                 const std::string& code = kEditCode);
// The listing of the dump tool.
std::string company_dump(const TestInstallation& installation,
                         const std::string& code = kEditCode);
// The lines of the dump section of one file ("A-ACME01.CL"), up to the next file.
std::vector<std::string> dump_section(const std::string& dump, const std::string& file);
// The lines that hold part.
std::vector<std::string> lines_with(const std::vector<std::string>& lines, const std::string& part);

// Runs `arbill` with the arguments, and the "NAME=value" settings on top of
// the test's environment; its exit status and what it printed.
struct ToolResult {
  int status = -1;
  std::string out;
  std::string errors;
};
ToolResult run_tool(const TestInstallation& installation, const std::vector<std::string>& args,
                    const std::vector<std::string>& environment = {});

// The message line of every snap of the run whose message line is not empty.
std::vector<std::string> messages_of(const RunResult& run);

}  // namespace arbill::e2e
