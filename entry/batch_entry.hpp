// Batch entry as the invoice register and the cash receipts journal share
// it: the entry being entered or reviewed, its fields in order, the key
// sets, review and delete, accepting an entry and accepting the batch. What
// differs between the two journals comes through the Journal interface.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "company.hpp"
#include "date_fields.hpp"
#include "entry_rules/batch.hpp"
#include "entry_rules/batch_journal.hpp"
#include "entry_screen.hpp"
#include "program.hpp"

namespace arbill::entry {

// The fields and prompts of an entry, in the order they are asked.
enum class Step {
  kInvoiceNumber,
  kMonth,
  kDay,
  kYear,
  kCustomer,
  kDescription,
  kLines,
  kEntryOk,       // "OK? (Y/N) " after the lines
  kFirstShownOk,  // "OK? (Y/N) " of an entry just shown for review
  kVoidOk,        // "OK? (Y/N)" of a void invoice
  kReviewPrompt,
};

struct WorkingLine {
  int account = 0;  // 0: the slot holds no line
  double amount = 0;
  bool preset = false;
  bool reviewed = false;  // the line belonged to the entry when it was shown for review
};

// The entry on the screen, apart from the stored batch until it is accepted.
struct WorkingEntry {
  std::string invoice;
  bool has_customer = false;
  int customer = 0;
  bool customer_from_index = false;  // a receipt whose invoice supplied the customer
  std::string description;
  std::array<WorkingLine, kEntryLines> lines{};

  double total() const;
  int last_line() const;  // the highest slot holding a line, -1 for none
  std::vector<EntryLine> entry_lines() const;
  bool is_void() const;
};

class BatchEntry;
struct DateField;

class Journal {
 public:
  virtual ~Journal() = default;
  // Which of the two: its entry type, preset lines, default descriptions
  // and how its batches are saved (entry_rules/batch_journal.hpp).
  virtual BatchJournal kind() const = 0;
  virtual std::string_view screen_title() const = 0;  // "A/R - Invoice Register: "
  // What the help says the screen is for.
  virtual std::string_view about() const = 0;
  // What the help says the invoice-number field takes.
  virtual std::string invoice_rule(const Company& company) const = 0;
  virtual std::string_view total_label() const = 0;  // "Invoice Total "
  virtual bool has_invoice_field(const Company& company) const = 0;

  // A new batch starts.
  virtual void start_batch(const Company&) {}
  // A new entry: sets its invoice number and says where entry begins.
  virtual Step start_entry(BatchEntry& entry) = 0;
  // The invoice-number field; returns the step that follows.
  virtual Step invoice_number_field(BatchEntry& entry) = 0;
  // "CASH" and "VOID": the customer number the word stands for. False for
  // a text that is no word of this journal.
  virtual bool customer_word(const std::string& text, int& customer) const = 0;
  // What the customer field takes besides a number, for the help.
  virtual std::string_view customer_words() const = 0;
  // Does the invoice number of a stored entry supply its customer (a
  // receipt for an invoice of the index)?
  virtual bool invoice_gives_customer(const Company&, const std::string&) const { return false; }
  // A new entry has been stored in the batch.
  virtual void new_entry_stored(const BatchEntryHeader&) {}
};

class BatchEntry {
 public:
  BatchEntry(Program& program, Company& company, Journal& journal);

  // Entry until the operator ends the command; does not return.
  [[noreturn]] void run();

  // What the journals work with.
  Ui& ui() { return ui_; }
  Session& session() { return program_.session(); }
  Company& company() { return company_; }
  const Company& company() const { return company_; }
  const Batch& batch() const { return batch_; }
  WorkingEntry& work() { return work_; }
  int current() const { return current_; }
  bool is_existing() const { return current_ < batch_.count(); }
  KeySet entry_keys() const;

  // The field that follows the invoice number, and the step of a
  // back-space from the first field of the entry.
  Step first_date_step();
  Step review(Step resume);
  // A function key on one of the entry's first fields.
  Step function_key(int exit, Step here);
  // The invoice-number field: the step that follows when it was left by
  // back-space (review) or a function key; otherwise nothing, and typed
  // holds the number as typed.
  std::optional<Step> read_invoice_number(std::string& typed);
  // A refused invoice number: the message, and the field asked again empty.
  Step refuse_invoice_number(std::string_view problem);

  // Another invoice of this batch (not the current entry) with the number;
  // its index, or -1.
  int batch_invoice(const std::string& invoice) const;
  // A customer taken for the entry: the checks of the customer list; the
  // message, or empty when the customer may be used.
  std::string_view customer_check(int number);
  // The entry takes the customer; a new entry, or an existing one whose
  // customer changed, gets the default description and the preset lines.
  // always_reset resets them on a new entry even for the same customer.
  void take_customer(int customer, bool always_reset);
  void show_customer();
  void show_entry_number();

 private:
  Step start_new_entry();
  Step show_entry(int index);
  // The working entry and the date fields from the stored entry.
  void load_entry(int index);
  void draw_screen();
  void draw_lines();
  void draw_bottom(bool line_prompt, int entering);
  void show_batch_total();
  double batch_total() const;

  Step run_step(Step step);
  Step date_field(const DateField& date);
  Step month_field();
  Step day_field();
  Step year_field();
  Step step_after_dates();
  Step step_before_customer();
  Step back_before_dates(Step here);
  Step lines_from_start();
  Step customer_field();
  Step description_field();
  Step line_entry();
  // One field of the line being entered; nothing while line entry goes on.
  std::optional<Step> account_field();
  std::optional<Step> amount_field();
  Step entry_ok(bool first_shown);
  Step void_ok();
  Step review_prompt();
  Step store_entry(Step here);
  Step delete_entry();
  Step accept_batch(Step resume);
  void reset_lines();
  bool asks_day() const;
  bool asks_year() const;
  // A new receipt whose invoice supplied the customer goes from the date
  // straight to the lines; an entry under review is still offered its
  // customer field, where DELETE takes it out.
  bool skips_customer() const;

  Program& program_;
  Ui& ui_;
  Company& company_;
  Journal& journal_;
  Batch batch_;
  int current_ = 0;
  WorkingEntry work_;
  DateFields dates_;
  // Where line entry goes on: the line and whether its amount is asked.
  int line_ = 0;
  bool line_at_amount_ = false;
  // The step the review prompt returns to when it is left.
  Step resume_ = Step::kInvoiceNumber;
};

// Runs batch entry for a command; the journal gives its particulars.
[[noreturn]] void run_batch_entry(Program& program, Company& company, Journal& journal);

}  // namespace arbill::entry
