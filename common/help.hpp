// The help key over any screen: what the screen is, what its keys do there,
// the rule of the field under the cursor and, while a message waits, what
// the operator can do about it. Any key takes it away and the screen is as
// it was. The rules and the advice the screens share are written here once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace arbill {

class Ui;

// The rules of fields that several screens read.
namespace field_rule {
// The whole date: its form and the range of the books.
std::string date();
// The parts of a date read one by one (the entry screens).
constexpr std::string_view kMonth = "The month of the date, 1 to 12.";
constexpr std::string_view kDay = "The day of the date, 1 to 31, as many as the month has.";
std::string year();
constexpr std::string_view kAmount =
    "An amount typed with digits alone is in cents: 12500 is 125.00 and 25 is 0.25. "
    "With a point it is in units: 125. or 125.00 is 125.00, 12.5 is 12.50. A minus "
    "before or after the digits makes it negative (100-).";
constexpr std::string_view kCustomerNumber = "A customer number of the customer list, 1 to 9999.";
constexpr std::string_view kAccountNumber =
    "The number of a G/L account of the account list (72 Edit Accounts, G/L Accounts).";
constexpr std::string_view kCompanyCode =
    "Six characters naming the company: a letter A-Z first, then letters, digits or -.";
constexpr std::string_view kPassword =
    "The company's password, shown as X. A company without a password takes any.";
constexpr std::string_view kDataDrive = "The letter of the drive that holds the company's files.";
constexpr std::string_view kCommand =
    "A command number of the menu shown puts the command into the queue; 37, 38 and 73 "
    "take an option after a point (37.2, 73.99). 1 to 6 are the queue-control items on "
    "the left: 1 runs the queue. 5.1, 5.2 and 5.3 choose a menu.";
// The find key, in a customer-number field.
constexpr std::string_view kFindCustomer =
    "F7 lists the customers: type part of a name or number to narrow the list, Enter "
    "puts the customer marked in the field.";
}  // namespace field_rule

// What to do about a message that calls for another command first.
namespace advice {
constexpr std::string_view kPostLedgerFirst =
    "Run 31 Post A/R Ledger first, then queue this command again.";
constexpr std::string_view kSetAsOfDate =
    "Set the as-of date with 4 (Enter Company Code and Dates), then run the queue again.";
constexpr std::string_view kSpecifyConfiguration =
    "Specify it with 72 Edit Accounts, item 1 Company Configuration.";
constexpr std::string_view kAddCustomers = "Add customers with 72 Edit Accounts, item 4 Customers.";
constexpr std::string_view kConfigureTransfer =
    "Answer Y to \"Transfer to General Accounting Configured\" with 72 Edit Accounts, item 1 "
    "Company Configuration, its second page.";
constexpr std::string_view kOncePerPeriod =
    "They are posted once a period; 41 Process End-of-Period starts the next one.";
}  // namespace advice

// The lines of the help for the screen as the Ui stands, each at most width
// characters long.
std::vector<std::string> help_lines(const Ui& ui, int width);

}  // namespace arbill
