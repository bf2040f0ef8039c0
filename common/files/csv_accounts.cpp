/*
 * Moves three lists of a company's books in and out as CSV text. On import, plan_import hands each
 * text to parse_csv, readable_rows drops rows of the wrong shape, and read_accounts, read_charges
 * and read_customers turn the rest into items, reading cells through a RowReader. They share one
 * problem list and one PlannedKeys, which lets later lists refer to keys found in earlier ones. A
 * single problem empties the plan, so apply_import is meant to run only on a plan that came back
 * without problems. Export goes the other way, from the directory positions through the _fields
 * functions to csv_line.
 */
#include "files/csv_accounts.hpp"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "codec.hpp"
#include "dates.hpp"

namespace arbill {

namespace {

constexpr char kQuote = kCsvQuote;

// ---- columns ----

namespace account_column {
// The values index both the cells of a row and kAccountColumns, so the two must stay in the same
// order. The charge and customer columns pair up with their names in the same way.
enum { kNumber, kName, kCount };
}
namespace charge_column {
enum { kCode, kDescription, kAccount, kAmount, kCount };
}
namespace customer_column {
enum {
  kNumber,
  kName,
  kAddress1,
  kAddress2,
  kAddress3,
  kTelephone,
  kFinanceCharge,
  kBillingType,
  kMinimumPayment,
  kChargeCode,
  kCategory,
  kAged0,
  kAged1,
  kAged2,
  kAged3,
  kUnaged,
  kFinanceChargesYtd,
  kChargesYtd,
  kHighBalance,
  kBilledYtd,
  kBilledLife,
  kPastDueYtd,
  kPastDueLife,
  kLastTransaction,
  // Gives the number of cells customer_fields makes, so it must stay last and equal the number of
  // names in kCustomerColumns.
  kCount
};
}

// Header cells are trimmed and lowered before they are compared with these names, so a name
// holding a capital letter would never match.
const std::vector<std::string> kAccountColumns = {"number", "name"};
const std::vector<std::string> kChargeColumns = {"code", "description", "account", "amount"};
const std::vector<std::string> kCustomerColumns = {
    "number",        "name",          "address1",        "address2",        "address3",
    "telephone",     "finance_charge", "billing_type",   "minimum_payment", "charge_code",
    "category",      "aged_0",        "aged_1",          "aged_2",          "aged_3",
    "unaged",        "finance_charges_ytd", "charges_ytd", "high_balance",  "billed_ytd",
    "billed_life",   "past_due_ytd",  "past_due_life",   "last_transaction"};

// The amount slots and counters of a customer row, column by column.
struct SlotColumn {
  int column;
  int slot;
};
// Period credits and period charges have no column here: export leaves them out, and import leaves
// them as a new Customer has them. The chain entry counter is left out of the counter table
// likewise.
constexpr SlotColumn kAmountColumns[] = {
    {customer_column::kAged0, amount_slot::kAged0},
    {customer_column::kAged1, amount_slot::kAged1},
    {customer_column::kAged2, amount_slot::kAged2},
    {customer_column::kAged3, amount_slot::kAged3},
    {customer_column::kUnaged, amount_slot::kUnaged},
    {customer_column::kFinanceChargesYtd, amount_slot::kFinanceChargesYtd},
    {customer_column::kChargesYtd, amount_slot::kChargesYtd},
    {customer_column::kHighBalance, amount_slot::kHighBalance},
};
constexpr SlotColumn kCounterColumns[] = {
    {customer_column::kBilledYtd, counter_slot::kBilledYtd},
    {customer_column::kBilledLife, counter_slot::kBilledLife},
    {customer_column::kPastDueYtd, counter_slot::kPastDueYtd},
    {customer_column::kPastDueLife, counter_slot::kPastDueLife},
};

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ",") + name;
  return text;
}

// Writes a whole number held in a double without decimals: 12.0 becomes "12", where std::to_string
// would give "12.000000". It serves the repetitive charge code, which a customer keeps in its
// payment field.
std::string number_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// ---- reading the fields of one row ----

// Collects the problems of one row while its fields are read.
class RowReader {
 public:
  // Holds references only, so the file, the row, the column names and the problem list must
  // outlive the reader. The row must already have one cell per column, because field() indexes
  // without a check; readable_rows sees to that.
  RowReader(const ImportFile& file, const CsvRow& row, const std::vector<std::string>& columns,
            std::vector<ImportProblem>& problems)
      : file_(file), row_(row), columns_(columns), problems_(problems) {}

  bool ok() const { return ok_; }
  const std::string& field(int column) const { return row_.fields[static_cast<size_t>(column)]; }
  std::string cell(int column) const { return trim(field(column)); }
  bool empty(int column) const { return cell(column).empty(); }

  // Marks the row as failed but does not stop the reading, so one pass can report several bad
  // cells of the same row.
  void problem(int column, const std::string& text) {
    problems_.push_back({file_.name, row_.line, columns_[static_cast<size_t>(column)], text});
    ok_ = false;
  }

  int key(int column) {
    std::string text = cell(column);
    // The order of the tests matters: std::stoi throws on an empty or overlong text, so it runs
    // only once the text is known to be one to four digits. "0042" reads as 42, while "00042" is
    // refused for its length.
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789") != std::string::npos || !valid_key(std::stoi(text))) {
      problem(column, "not a number from 1 to 9999");
      // 0 stands for a key already reported; the later checks pass over it, so the same cell is
      // not reported twice.
      return 0;
    }
    return std::stoi(text);
  }

  // A key that may be left empty (0 then).
  int optional_key(int column) { return empty(column) ? 0 : key(column); }

  // Tabs, and line ends kept from a quoted cell, are refused along with accented letters, as only
  // codes 32 to 126 pass. A text that is too long is still returned, and it is the failed row that
  // keeps it out of the plan.
  std::string text(int column, int width, bool required) {
    std::string text = cell(column);
    for (char c : text)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
        problem(column, "holds a character other than plain letters, digits and signs");
        return "";
      }
    if (required && text.empty()) {
      problem(column, "is empty");
    } else if (static_cast<int>(text.size()) > width) {
      problem(column, "longer than " + std::to_string(width) + " characters");
    }
    return text;
  }

  // Returns cents; an empty cell counts as 0. Negative amounts pass here, so a caller that cannot
  // take them must check for itself. After unreadable text the result is still 0, since csv_cents
  // sets its output only on success.
  double amount(int column) {
    double cents = 0;
    if (empty(column)) return 0;
    if (!csv_cents(cell(column), cents)) {
      problem(column, "not an amount such as 1234.56");
    } else if (!valid_amount(cents)) {
      problem(column, "larger than 1000000000.00");
    }
    return cents;
  }

  int counter(int column) {
    std::string text = cell(column);
    if (text.empty()) return 0;
    // At most five digits keeps std::stoi within range before valid_counter judges the value:
    // 32768 gets as far as that test and is refused there, 100000 is refused by its length.
    if (text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos ||
        !valid_counter(std::stoi(text))) {
      problem(column, "not a whole number from 0 to 32767");
      return 0;
    }
    return std::stoi(text);
  }

  double telephone(int column) {
    std::optional<double> number = telephone_number(cell(column));
    if (!number) {
      problem(column, "not a telephone number of at most " +
                          std::to_string(item_rules::kTelephoneWidth) +
                          " characters such as 555-1234 or 512/555-1234");
      return 0;
    }
    return *number;
  }

  // The cell is raised to upper case first, so "y" is taken as "Y". An empty cell is refused too,
  // and the empty string returned tells read_customers that there is no billing type to go by.
  std::string letter(int column, std::string_view allowed, const std::string& what) {
    std::string text = to_upper(cell(column));
    if (text.size() != 1 || allowed.find(text[0]) == std::string_view::npos) {
      problem(column, "must be " + what);
      return "";
    }
    return text;
  }

  double date(int column) {
    std::string text = cell(column);
    // An empty cell means no date and gives 0 without a problem; customer_fields writes an empty
    // cell when there is no date to show.
    if (text.empty()) return 0;
    std::optional<Date> date = parse_date_or_long(text);
    if (!date) {
      problem(column, "not a date MM/DD/YYYY of " + std::to_string(kFirstDateYear) + "-" +
                          std::to_string(kLastDateYear));
      return 0;
    }
    return date_number(*date);
  }

 private:
  const ImportFile& file_;
  const CsvRow& row_;
  const std::vector<std::string>& columns_;
  std::vector<ImportProblem>& problems_;
  // Once false it stays false; a new reader is made for each row.
  bool ok_ = true;
};

// ---- one file: header, rows, keys ----

// The keys each list will hold once the import is done, and where each new
// key came from.
struct PlannedKeys {
  const CompanyBooks& books;
  // A key is entered as soon as it proves new, even if the rest of its row is then refused. A
  // charge naming an account whose row has a bad name therefore raises no second problem about a
  // missing account.
  std::map<int, int> new_accounts, new_charges, new_customers;  // key -> line

  bool account(int number) const { return books.has_account(number) || new_accounts.count(number); }
  bool charge(int code) const { return books.has_charge(code) || new_charges.count(code); }
};

// Checks the header and the field count of every row; the rows that can be
// read field by field.
std::vector<const CsvRow*> readable_rows(const ImportFile& file, const std::vector<CsvRow>& rows,
                                         std::vector<ImportProblem>& problems) {
  // The pointers lead into rows, so the caller must keep that vector alive and unchanged while the
  // items are read.
  std::vector<const CsvRow*> readable;
  const std::vector<std::string>& columns = csv_columns(file.list);
  if (rows.empty()) {
    problems.push_back({file.name, 0, "", "has no header row"});
    return readable;
  }
  const CsvRow& header = rows.front();
  // The count is compared first so that the loop can index the header cells. Cells are found by
  // position alone, so a header in another order makes the whole file unreadable and none of its
  // rows are looked at.
  bool header_ok = header.fields.size() == columns.size();
  for (size_t i = 0; header_ok && i < columns.size(); ++i)
    header_ok = to_lower(trim(header.fields[i])) == columns[i];
  if (!header_ok) {
    problems.push_back({file.name, header.line, "", "the header row must be " + joined(columns)});
    return readable;
  }
  for (size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    // Only this row is left out; the ones after it are still checked, so their problems show up in
    // the same run.
    if (row.fields.size() != columns.size()) {
      problems.push_back({file.name, row.line, "",
                          std::to_string(row.fields.size()) + " fields where " +
                              std::to_string(columns.size()) + " are expected"});
      continue;
    }
    readable.push_back(&row);
  }
  return readable;
}

// A key must be new to the company's list and appear once in the file.
bool key_is_new(RowReader& reader, int column, int key, bool in_company,
                std::map<int, int>& seen, int line, const char* list_name) {
  // key() has already reported this cell.
  if (key == 0) return false;
  if (in_company) {
    reader.problem(column, std::to_string(key) + " is already in the " + list_name);
    return false;
  }
  auto [at, fresh] = seen.emplace(key, line);
  if (!fresh) {
    reader.problem(column, std::to_string(key) + " is also on line " + std::to_string(at->second));
    return false;
  }
  return true;
}

void read_accounts(const ImportFile& file, const std::vector<const CsvRow*>& rows,
                   PlannedKeys& keys, ImportPlan& plan, std::vector<ImportProblem>& problems) {
  using namespace account_column;
  for (const CsvRow* row : rows) {
    RowReader reader(file, *row, kAccountColumns, problems);
    GlAccount account;
    // A bad number gives 0 and the reading goes on to the name, so the operator sees what is wrong
    // with both cells at once.
    account.number = reader.key(kNumber);
    key_is_new(reader, kNumber, account.number, keys.books.has_account(account.number),
               keys.new_accounts, row->line, "G/L account list");
    account.name = reader.text(kName, gl_account_layout::kNameWidth, true);
    if (reader.ok()) plan.accounts.push_back(account);
  }
}

void read_charges(const ImportFile& file, const std::vector<const CsvRow*>& rows,
                  PlannedKeys& keys, ImportPlan& plan, std::vector<ImportProblem>& problems) {
  using namespace charge_column;
  for (const CsvRow* row : rows) {
    RowReader reader(file, *row, kChargeColumns, problems);
    RepetitiveCharge charge;
    charge.code = reader.key(kCode);
    key_is_new(reader, kCode, charge.code, keys.books.has_charge(charge.code), keys.new_charges,
               row->line, "repetitive charge list");
    charge.description =
        reader.text(kDescription, repetitive_charge_layout::kDescriptionWidth, true);
    charge.account = reader.key(kAccount);
    // An account counts whether it is in the company or was found in the files of this import,
    // which is why the account files must have been read before. 0 was reported by key().
    if (charge.account != 0 && !keys.account(charge.account))
      reader.problem(kAccount, std::to_string(charge.account) + " is not a G/L account");
    charge.amount = reader.amount(kAmount);
    // A bad amount comes back as 0, so without the ok() test it would be reported a second time as
    // not more than 0.00.
    if (reader.ok() && charge.amount <= 0) reader.problem(kAmount, "must be more than 0.00");
    if (reader.ok()) plan.charges.push_back(charge);
  }
}

// The payment field of a customer by its billing type: the minimum payment,
// the repetitive charge code, or nothing.
void read_payment(RowReader& reader, const PlannedKeys& keys, Customer& customer) {
  using namespace customer_column;
  char type = customer.billing_letter();
  // Both cells are read whatever the billing type, so unreadable text is reported even in the one
  // that should be empty.
  double minimum = reader.amount(kMinimumPayment);
  int code = reader.optional_key(kChargeCode);
  if (type == billing_type::kRepetitiveCharge) {
    if (minimum != 0) reader.problem(kMinimumPayment, "must be empty for billing type P");
    // A bad code also comes back as 0; the ok() test keeps it from being called empty as well.
    if (code == 0 && reader.ok()) reader.problem(kChargeCode, "is empty");
    if (code != 0 && !keys.charge(code))
      reader.problem(kChargeCode, std::to_string(code) + " is not a repetitive charge");
    // For this type the payment field holds the code itself and not cents: charge 12 is stored as
    // 12, which customer_fields writes back through number_text.
    customer.payment = code;
    return;
  }
  if (code != 0) reader.problem(kChargeCode, "must be empty unless the billing type is P");
  if (type == billing_type::kNoPayment) {
    if (minimum != 0) reader.problem(kMinimumPayment, "must be empty for billing type A");
    customer.payment = 0;
    return;
  }
  // Types F and V get here. An empty cell is a minimum payment of 0 and is accepted.
  if (minimum < 0) reader.problem(kMinimumPayment, "must not be negative");
  customer.payment = minimum;
}

void read_customers(const ImportFile& file, const std::vector<const CsvRow*>& rows,
                    PlannedKeys& keys, ImportPlan& plan, std::vector<ImportProblem>& problems) {
  using namespace customer_column;
  using customer_layout::kAddressWidth;
  for (const CsvRow* row : rows) {
    RowReader reader(file, *row, kCustomerColumns, problems);
    Customer customer;
    customer.number = reader.key(kNumber);
    key_is_new(reader, kNumber, customer.number, keys.books.has_customer(customer.number),
               keys.new_customers, row->line, "customer list");
    customer.name = reader.text(kName, kAddressWidth, true);
    customer.address[0] = reader.text(kAddress1, kAddressWidth, false);
    customer.address[1] = reader.text(kAddress2, kAddressWidth, false);
    customer.address[2] = reader.text(kAddress3, kAddressWidth, false);
    customer.telephone = reader.telephone(kTelephone);
    customer.finance_charge = reader.letter(kFinanceCharge, "YN", "Y or N");
    customer.billing = reader.letter(kBillingType, "AFPV", "A, F, P or V");
    // With the billing type refused there is no telling which payment cell should be filled, so
    // neither is looked at.
    if (!customer.billing.empty()) read_payment(reader, keys, customer);
    customer.category = reader.text(kCategory, item_rules::kCategoryWidth, false);
    for (const auto& [column, slot] : kAmountColumns)
      customer.amounts[slot] = reader.amount(column);
    for (const auto& [column, slot] : kCounterColumns)
      customer.counters[slot] = reader.counter(column);
    customer.last_date = reader.date(kLastTransaction);
    if (reader.ok()) plan.customers.push_back(customer);
  }
}

// The cells must stand in the order of kAccountColumns, since csv_line writes them by position
// under that header.
std::vector<std::string> account_fields(const GlAccount& account) {
  return {std::to_string(account.number), account.name};
}

std::vector<std::string> charge_fields(const RepetitiveCharge& charge) {
  return {std::to_string(charge.code), charge.description, std::to_string(charge.account),
          csv_amount(charge.amount)};
}

std::vector<std::string> customer_fields(const Customer& customer) {
  // Starts with an empty cell for each column, so whatever is not set below still keeps its place
  // in the row.
  std::vector<std::string> fields(customer_column::kCount);
  using namespace customer_column;
  fields[kNumber] = std::to_string(customer.number);
  fields[kName] = customer.name;
  fields[kAddress1] = customer.address[0];
  fields[kAddress2] = customer.address[1];
  fields[kAddress3] = customer.address[2];
  // The text leaves out the first digit of the stored number: 15551234 gives "555-1234" and
  // 15125551234 gives "512/555-1234". A number of 0 gives an empty cell.
  fields[kTelephone] = customer.telephone_text();
  fields[kFinanceCharge] = customer.finance_charge;
  fields[kBillingType] = customer.billing;
  // Mirrors read_payment: type P fills only the charge code, type A neither cell, and other types
  // only the minimum payment. Filling both would make import refuse the row.
  char type = customer.billing_letter();
  if (type == billing_type::kRepetitiveCharge)
    fields[kChargeCode] = number_text(customer.payment);
  else if (type != billing_type::kNoPayment)
    fields[kMinimumPayment] = csv_amount(customer.payment);
  fields[kCategory] = customer.category;
  for (const auto& [column, slot] : kAmountColumns)
    fields[static_cast<size_t>(column)] = csv_amount(customer.amounts[slot]);
  for (const auto& [column, slot] : kCounterColumns)
    fields[static_cast<size_t>(column)] = std::to_string(customer.counters[slot]);
  // A date may be stored negated, so only its magnitude is turned into text.
  if (std::optional<Date> last = stored_date(std::fabs(customer.last_date)))
    fields[kLastTransaction] = long_date_text(*last);
  return fields;
}

}  // namespace

int csv_directory_list(CsvList list) {
  switch (list) {
    case CsvList::kGlAccounts: return directory_list::kGlAccounts;
    case CsvList::kRepetitiveCharges: return directory_list::kRepetitiveCharges;
    case CsvList::kCustomers: return directory_list::kCustomers;
  }
  // Reached only by a value outside the enum.
  return directory_list::kGlAccounts;
}

// ---- CSV text ----

bool parse_csv(std::string_view text, std::vector<CsvRow>& rows, int& bad_line, char separator) {
  // When the text turns out bad, rows still holds those completed before the open quote; bad_line
  // is set only in that case.
  rows.clear();
  int line = 1;
  size_t i = 0;
  size_t fields = 0;  // of the row before: the next row most likely has as many
  while (i < text.size()) {
    CsvRow row;
    row.line = line;
    row.fields.reserve(fields);
    std::string field;
    bool any = false;  // the row holds something besides its line end
    for (;;) {
      // A quote opens a quoted part only at the very start of a field; further on, as in 5"x, it
      // is kept as plain text.
      if (i < text.size() && text[i] == kQuote) {
        any = true;
        // An unclosed quote swallows the text to its end, so the line where it opened is the one
        // worth reporting.
        int opened = line;
        ++i;
        for (;;) {
          if (i >= text.size()) {
            bad_line = opened;
            return false;
          }
          char c = text[i++];
          if (c == kQuote) {
            // Two quotes in a row stand for one and the field goes on: "a""b" in the file reads as
            // a"b.
            if (i < text.size() && text[i] == kQuote) {
              field.push_back(kQuote);
              ++i;
              continue;
            }
            break;
          }
          // Line ends inside quotes are counted, so that the rows after a field of several lines
          // keep their true line numbers.
          if (c == '\n') ++line;
          field.push_back(c);
        }
      }
      // Up to the separator or the line end (after a closing quote too) the
      // text belongs to the field.
      size_t end = i;
      while (end < text.size() && text[end] != separator && text[end] != '\n' && text[end] != '\r')
        ++end;
      field.append(text.substr(i, end - i));
      i = end;
      if (!field.empty()) any = true;
      row.fields.push_back(std::move(field));
      // A string that was moved from has no defined content, so it is emptied before the next
      // field is gathered.
      field.clear();
      if (i < text.size() && text[i] == separator) {
        // A separator makes the row count as filled, so a line of commas alone is kept and judged
        // by its fields. After "a," the loop runs once more and adds an empty second field.
        any = true;
        ++i;
        continue;
      }
      break;
    }
    // CR and LF are each taken if present, so CR LF, a lone LF and a lone CR all end one row.
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
    ++line;
    bool blank = !any || (row.fields.size() == 1 && trim(row.fields[0]).empty());
    // Taken before the move below, which may leave row without its fields.
    fields = row.fields.size();
    if (!blank) rows.push_back(std::move(row));
  }
  return true;
}

// ---- the three files ----

const std::vector<std::string>& csv_columns(CsvList list) {
  switch (list) {
    case CsvList::kGlAccounts: return kAccountColumns;
    case CsvList::kRepetitiveCharges: return kChargeColumns;
    case CsvList::kCustomers: return kCustomerColumns;
  }
  return kAccountColumns;
}

std::string counted_items(size_t count, const std::string& item) {
  return std::to_string(count) + " " + item + (count == 1 ? "" : "s");
}

const char* csv_item_name(CsvList list) {
  switch (list) {
    case CsvList::kGlAccounts: return "G/L account";
    case CsvList::kRepetitiveCharges: return "repetitive charge";
    case CsvList::kCustomers: return "customer";
  }
  return "";
}

// Units and decimals are gathered as digits and must use up the whole text. "12.5" gives units
// "12" and decimals "5", filled up to "50", so 1250 cents. On failure cents is left untouched.
bool csv_cents(std::string_view text, double& cents) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  std::string units, decimals;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') units.push_back(text[i++]);
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') decimals.push_back(text[i++]);
    // A point needs one or two digits after it: "12." and "1.234" are refused.
    if (decimals.empty() || decimals.size() > 2) return false;
  }
  // Anything left over, such as the comma in "1,234", makes the text no amount, and so does a lone
  // "-".
  if (i != text.size() || (units.empty() && decimals.empty())) return false;
  // Thirteen digits of units already pass every amount the books accept.
  if (units.size() > 13) units = "9999999999999";
  decimals.resize(2, '0');
  // Only whole numbers are added, so no binary fraction can creep in: "1234.56" is 1234 * 100 + 56
  // = 123456. Even the capped units stay within what a double holds exactly.
  double value = (units.empty() ? 0 : std::strtod(units.c_str(), nullptr)) * 100 +
                 std::strtod(decimals.c_str(), nullptr);
  // "-0.00" gives a plain 0 and not a negative zero.
  cents = negative && value != 0 ? -value : value;
  return true;
}

std::string export_csv(const CompanyBooks& books, CsvList list) {
  std::string text = csv_line(csv_columns(list));
  const Directory& directory = books.directory();
  int k = csv_directory_list(list);
  // list_end is one past the last position, so when it equals list_begin the file is the header
  // row alone.
  for (int p = directory.list_begin(k); p < directory.list_end(k); ++p) {
    switch (list) {
      case CsvList::kGlAccounts: text += csv_line(account_fields(books.account_at(p))); break;
      case CsvList::kRepetitiveCharges: text += csv_line(charge_fields(books.charge_at(p))); break;
      case CsvList::kCustomers: text += csv_line(customer_fields(books.customer_at(p))); break;
    }
  }
  return text;
}

std::string ImportProblem::text() const {
  if (file.empty() && line == 0) return problem;
  std::string where = file;
  if (line > 0) where += " line " + std::to_string(line);
  if (!field.empty()) where += ", field " + field;
  return where + ": " + problem;
}

std::vector<ImportProblem> plan_import(const CompanyBooks& books,
                                       const std::vector<ImportFile>& files, ImportPlan& plan) {
  std::vector<ImportProblem> problems;
  plan = ImportPlan{};
  // One set of keys serves the whole run, so a key repeated in a second file of the same list is
  // caught as well.
  PlannedKeys keys{books, {}, {}, {}};
  // Accounts first, then charges (they name accounts), then customers (they
  // name charges), whatever order the files come in.
  for (CsvList list : {CsvList::kGlAccounts, CsvList::kRepetitiveCharges, CsvList::kCustomers}) {
    for (const ImportFile& file : files) {
      if (file.list != list) continue;
      std::vector<CsvRow> rows;
      int bad_line = 0;
      if (!parse_csv(file.text, rows, bad_line)) {
        problems.push_back({file.name, bad_line, "", "a quoted field is never closed"});
        // Gives up this file only; the others are still checked.
        continue;
      }
      std::vector<const CsvRow*> readable = readable_rows(file, rows, problems);
      switch (list) {
        case CsvList::kGlAccounts: read_accounts(file, readable, keys, plan, problems); break;
        case CsvList::kRepetitiveCharges: read_charges(file, readable, keys, plan, problems); break;
        case CsvList::kCustomers: read_customers(file, readable, keys, plan, problems); break;
      }
    }
  }
  // With a capacity of 500 and 498 positions in use the room is 2, so a plan of 3 items is
  // reported. Only items from rows without problems are counted.
  int room = books.capacity() - books.directory().positions();
  if (plan.items() > room)
    problems.push_back({"", 0, "",
                        "Directory Full: the files hold " + std::to_string(plan.items()) +
                            " new items, the directory has room for " +
                            std::to_string(room < 0 ? 0 : room)});
  // All or nothing: one bad row in one file leaves no items to add from the others either.
  if (!problems.empty()) plan = ImportPlan{};
  return problems;
}

// The plan was checked against the books as they stood in plan_import, so they should not change
// in between. Items added before a refusal stay in the books, as nothing here takes them back.
Refusal apply_import(CompanyBooks& books, const ImportPlan& plan) {
  for (const auto& account : plan.accounts)
    if (Refusal refusal = books.add_account(account); refusal != Refusal::kNone) return refusal;
  for (const auto& charge : plan.charges)
    if (Refusal refusal = books.add_charge(charge); refusal != Refusal::kNone) return refusal;
  for (const auto& customer : plan.customers)
    if (Refusal refusal = books.add_customer(customer); refusal != Refusal::kNone) return refusal;
  return Refusal::kNone;
}

}  // namespace arbill
