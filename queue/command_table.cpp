// Every command the queue can hold, in the order the queue runner searches
// them: its text in the queue, its title and the program that runs it.
#include "queue_runner.hpp"

namespace arbill::queue {

namespace {

// The texts must stay distinct, because find_command returns the first match and a second row with
// the same text would never be reached.
constexpr CommandInfo kCommands[] = {
    {"11", "Enter Invoice Register", "ENTRY"},
    {"12", "Enter Cash Receipts Journal", "ENTRY"},
    {"13", "Enter General Journal", "ENTRY"},
    {"14", "Enter Repetitive Charges", "POSTS"},
    {"21", "Print Invoice Register", "POSTS"},
    {"22", "Print Cash Receipts Journal", "POSTS"},
    {"23", "Print General Journal", "POSTS"},
    {"31", "Post A/R Ledger", "POSTS"},
    {"32", "Post Finance Charges", "POSTS"},
    {"33", "Post A/R General Ledger", "POSTS"},
    {"34", "Print Mailing Labels", "REPTS"},
    {"35", "Print A/R Ledger", "REPTS"},
    {"36", "Print Aged Accounts Receivable", "REPTS"},
    {"41", "Process End-of-Period", "CLOS"},
    {"37.1", "Print All Accounts", "REPTS"},
    {"37.2", "Print Selective Accounts", "REPTS"},
    {"37.3", "Print Current Past Due Accounts", "REPTS"},
    {"37.4", "Print YTD Past Due Accounts", "REPTS"},
    {"37.5", "Print Waive Finance Charge Accounts", "REPTS"},
    {"51", "Transfer to G/A", "POSTS"},
    {"38.4", "Print Active Statements", "REPTS"},
    {"38.1", "Print All Statements", "REPTS"},
    {"38.2", "Print Selective Statements", "REPTS"},
    {"38.3", "Print Past Due Notices", "REPTS"},
    {"73.1", "Print General Ledger Accounts", "SCHED"},
    {"73.2", "Print Customers (Numeric)", "SCHED"},
    {"73.3", "Print Customers (Alphabetic)", "SCHED"},
    {"73.4", "Print Customers (By Category)", "SCHED"},
    {"73.5", "Print Customers (By Account Type)", "SCHED"},
    {"73.6", "Print Repetitive Charges", "SCHED"},
    {"73.99", "Print All", "SCHED"},
    {"71", "Create Company", "REPTS"},
    {"72", "Edit Accounts", "EDIT"},
    {"75", "Divide Customers", "ENTRY"},
    {"74", "Change Company Code", "REPTS"},
};

}  // namespace

// Compares whole texts, not numbers or prefixes: 37.1 is found, while 37 and 37.10 are not. The
// pointer leads into the constant table, so it stays valid for the life of the program and the
// caller must not free it.
const CommandInfo* find_command(std::string_view text) {
  // Taken by reference because the address is returned; the address of a loop copy would dangle
  // once the function returns.
  for (const auto& command : kCommands)
    if (command.text == text) return &command;
  // An unknown or empty text ends here, so the caller has to test for null before using the
  // result.
  return nullptr;
}

}  // namespace arbill::queue
