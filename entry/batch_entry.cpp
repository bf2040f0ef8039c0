// The course of an entry through its fields, showing an entry for review,
// deleting it, and accepting it into the batch.
#include "batch_entry.hpp"

#include "codec.hpp"
#include "ending.hpp"
#include "entry_rules/entry_rules.hpp"
#include "help.hpp"
#include "messages.hpp"

namespace arbill::entry {

// ---- the working entry ----

double WorkingEntry::total() const {
  // The sum runs over all rows, including those without an account.
  double sum = 0;
  for (const WorkingLine& line : lines) sum += line.amount;
  return sum;
}

// Looks from the bottom up, so empty rows above a used one do not matter: accounts on rows 0 and 2
// give 2. No account at all gives -1.
int WorkingEntry::last_line() const {
  for (int k = kEntryLines - 1; k >= 0; --k)
    if (lines[k].account != 0) return k;
  return -1;
}

// Rows without an account are dropped, so an index in the result need not be the row on the
// screen. Rows with an account and a zero amount are kept.
std::vector<EntryLine> WorkingEntry::entry_lines() const {
  std::vector<EntryLine> result;
  for (const WorkingLine& line : lines)
    if (line.account != 0) result.push_back({line.account, line.amount, line.preset});
  return result;
}

// The customer number counts only once has_customer is set.
bool WorkingEntry::is_void() const { return has_customer && customer == kVoidInvoiceCustomer; }

// ---- the batch entry ----

BatchEntry::BatchEntry(Program& program, Company& company, Journal& journal)
    : program_(program), ui_(program.ui()), company_(company), journal_(journal) {}

// The loop has no exit: the command ends inside a step, through end_command or after a full disk.
void BatchEntry::run() {
  journal_.start_batch(company_);
  Step step = start_new_entry();
  for (;;) step = run_step(step);
}

// Each step handles one field or question and returns the step to run next, so moving back is just
// returning an earlier step.
Step BatchEntry::run_step(Step step) {
  switch (step) {
    case Step::kInvoiceNumber:
      return journal_.invoice_number_field(*this);
    case Step::kMonth:
      return month_field();
    case Step::kDay:
      return day_field();
    case Step::kYear:
      return year_field();
    case Step::kCustomer:
      return customer_field();
    case Step::kDescription:
      return description_field();
    case Step::kLines:
      return line_entry();
    case Step::kEntryOk:
      return entry_ok(false);
    case Step::kFirstShownOk:
      return entry_ok(true);
    case Step::kVoidOk:
      return void_ok();
    case Step::kReviewPrompt:
      return review_prompt();
  }
  return step;
}

KeySet BatchEntry::entry_keys() const {
  return is_existing() || !batch_.empty() ? KeySet::kBatchReview : KeySet::kEndFlush;
}

// The stored copy of the current entry is left out and the working one put in its place, so a
// change is not counted twice: entries of 100 and 50, with the 50 being changed to 70, show 170.
double BatchEntry::batch_total() const { return batch_.total_without(current_) + work_.total(); }

// The current entry is passed over, so an entry under review does not find its own invoice number.
// Returns -1 when no other entry has it.
int BatchEntry::batch_invoice(const std::string& invoice) const {
  for (int e = 0; e < batch_.count(); ++e)
    if (e != current_ && batch_.entry(e).invoice == invoice) return e;
  return -1;
}

// ---- the screen ----

void BatchEntry::draw_screen() {
  Session& session = program_.session();
  ui_.clear_screen();
  draw_title_row(ui_, session,
                 std::string(journal_.screen_title()) + company_on_drive(session) + " ");
  std::string title = trim(journal_.screen_title());
  // The help title goes without the colon that may end the screen title.
  if (!title.empty() && title.back() == ':') title.pop_back();
  ui_.set_screen_help({title, std::string(journal_.about()), {}});
  show_entry_number();
  if (journal_.has_invoice_field(company_)) {
    draw_invoice_label(ui_);
    draw_invoice_number(ui_, work_.invoice);
  }
  draw_date_labels(ui_);
  draw_month(ui_, dates_.month);
  draw_day(ui_, dates_.day);
  draw_year(ui_, dates_.year);
  draw_customer_label(ui_);
  show_customer();
  draw_description_label(ui_);
  draw_description(ui_, work_.description);
  draw_lines();
  draw_bottom(false, -1);
  show_batch_total();
  use_key_set(ui_, entry_keys());
}

void BatchEntry::show_entry_number() {
  // A new entry is not in the batch yet and is counted in: after 3 stored entries it shows as
  // entry 4 of 4.
  int count = batch_.count() + (is_existing() ? 0 : 1);
  draw_entry_number(ui_, current_ + 1, count, is_existing());
}

void BatchEntry::draw_lines() {
  for (int k = 0; k < kEntryLines; ++k) {
    const WorkingLine& line = work_.lines[k];
    if (line.account == 0) {
      // The row is cleared because it may still show a line that is no longer in the entry.
      clear_line_row(ui_, k);
      continue;
    }
    std::string name = company_.account_name(line.account);
    if (line.reviewed)
      draw_review_line(ui_, k, line.account, name, line.preset);
    else
      draw_line_account(ui_, k, line.account, name);
    draw_line_amount(ui_, k, line.amount);
  }
}

void BatchEntry::draw_bottom(bool line_prompt, int entering) {
  // The line being entered may have no account yet, so its index is passed in to keep the total
  // below it; -1 means that no line is being entered.
  int last = std::max(work_.last_line(), entering);
  draw_entry_total(ui_, last, journal_.total_label(), work_.total(), line_prompt);
}

void BatchEntry::show_batch_total() { draw_batch_total(ui_, batch_total()); }

// ---- starting and showing entries ----

Step BatchEntry::start_new_entry() {
  // An index equal to the batch's count stands for an entry not stored yet; store_entry later
  // stores under this same index.
  current_ = batch_.count();
  // dates_ is not reset along with the entry, so draw_screen shows the date that was set last.
  work_ = WorkingEntry{};
  line_ = 0;
  line_at_amount_ = false;
  draw_screen();
  return journal_.start_entry(*this);
}

Step BatchEntry::show_entry(int index) {
  load_entry(index);
  draw_screen();
  return Step::kFirstShownOk;
}

void BatchEntry::load_entry(int index) {
  current_ = index;
  const BatchEntryHeader& header = batch_.entry(index);
  work_ = WorkingEntry{};
  work_.invoice = header.invoice;
  work_.has_customer = true;
  work_.customer = header.customer;
  work_.customer_from_index = journal_.invoice_gives_customer(company_, header.invoice);
  work_.description = header.description;
  std::vector<EntryLine> lines = batch_.lines(index);
  // Stored lines have no gaps, since entry_lines dropped the empty rows, so they fill the rows
  // from the top. The last value marks them as reviewed, which makes draw_lines draw them in the
  // review form.
  for (size_t k = 0; k < lines.size() && k < kEntryLines; ++k)
    work_.lines[k] = {lines[k].account, lines[k].amount, lines[k].preset, true};
  dates_ = date_fields(header.date);
}

void BatchEntry::reset_lines() {
  work_.lines = {};
  std::vector<int> presets = preset_line_accounts(journal_.kind(), company_.presets);
  // Preset rows start with their account filled in, amount 0, marked as preset and not yet
  // reviewed.
  for (size_t k = 0; k < presets.size(); ++k) work_.lines[k] = {presets[k], 0, true, false};
}

// ---- review ----

Step BatchEntry::review(Step resume) {
  // Kept in a member because the prompt runs as a step of its own and needs to know where to go
  // back to.
  resume_ = resume;
  // An entry under review left without being accepted keeps what it was
  // stored with: its changes go, and the batch total is the stored one.
  if (is_existing()) {
    load_entry(current_);
    draw_screen();
  }
  return Step::kReviewPrompt;
}

Step BatchEntry::review_prompt() {
  use_key_set(ui_, entry_keys());
  FieldResult answer = ui_.field_at(screen::kEntryNumberRow, screen::kReviewPromptColumn,
                                    field::kDigits, screen::kReviewPromptWidth);
  // The prompt was typed over the entry number, so that is drawn again whatever the answer.
  show_entry_number();
  int wanted = current_ + 1;  // an empty answer moves to the next entry
  switch (answer.exit) {
    case exit_code::kEntered:
      wanted = static_cast<int>(answer.value);
      // Typed numbers count from 1 and indexes from 0: 3 gives index 2, and both 0 and 1 give the
      // first entry.
      if (wanted == 0) wanted = 1;
      wanted -= 1;
      break;
    case exit_code::kEmpty:
    case exit_code::kBlank:
      break;
    default:
      return resume_;  // back-space or a function key: back to the entry
  }
  // A number past the last stored entry begins a new one: with 3 entries, typing 4 gives index 3.
  // What was typed into an unstored entry is dropped by this.
  if (wanted >= batch_.count()) return start_new_entry();
  return show_entry(wanted);
}

Step BatchEntry::function_key(int exit, Step here) {
  switch (exit) {
    case exit_code::kAction1:
    case exit_code::kAction2:
      // Ending and flushing are refused while the batch holds entries; they must first be accepted
      // or deleted.
      if (!batch_.empty()) {
        ui_.message(message::kBatchNotEmpty);
        return here;
      }
      // end_command must not return: there is no break, and control would run on into
      // accept_batch.
      end_command(program_, company_, exit == exit_code::kAction1 ? EndKey::kEnd : EndKey::kFlush);
    case exit_code::kAction4:
      return accept_batch(here);
    case exit_code::kAction5:
      return review(here);
    default:
      return here;
  }
}

// ---- accepting an entry ----

Step BatchEntry::entry_ok(bool first_shown) {
  int row = ok_row(work_.last_line());
  draw_bottom(false, -1);
  // Function keys work only while a stored entry is first shown; after the fields have been gone
  // through, the question takes just its answer.
  use_key_set(ui_, first_shown ? entry_keys() : KeySet::kNone);
  Step here = first_shown ? Step::kFirstShownOk : Step::kEntryOk;
  ui_.print_at(row, screen::kOkColumn, "OK? (Y/N) ", Colour::kLabel);
  FieldResult answer =
      is_existing() ? ui_.field_default_at(row, screen::kOkAnswerColumn, field::kYesNo, 1, "Y")
                    : ui_.field_at(row, screen::kOkAnswerColumn, field::kYesNo, 1);
  if (first_shown && is_function_exit(answer.exit)) return function_key(answer.exit, here);
  bool back = answer.exit == exit_code::kBack || answer.text == "N";
  if (back) {
    // A void invoice has no lines to go back to, so its customer field is next.
    if (work_.is_void()) return Step::kCustomer;
    if (first_shown) {
      line_ = 0;
      line_at_amount_ = false;
    } else {
      // Goes on at the row after the last used one. When that was the final row, there is no next
      // one, and the cursor returns to the amount of the final row.
      line_ = std::min(work_.last_line() + 1, kEntryLines - 1);
      line_at_amount_ = work_.last_line() + 1 >= kEntryLines;
    }
    return Step::kLines;
  }
  if (answer.text != "Y") return here;
  return store_entry(here);
}

Step BatchEntry::void_ok() {
  use_key_set(ui_, KeySet::kNone);
  draw_bottom(false, -1);
  // A void invoice has no lines, so the question goes where it would for an entry without any.
  int row = ok_row(-1);
  ui_.print_at(row, screen::kOkColumn, "OK? (Y/N)", Colour::kLabel);
  FieldResult answer =
      is_existing() ? ui_.field_default_at(row, screen::kOkAnswerColumn, field::kYesNo, 1, "Y")
                    : ui_.field_at(row, screen::kOkAnswerColumn, field::kYesNo, 1);
  if (answer.exit == exit_code::kBack || answer.text == "N") return Step::kCustomer;
  if (answer.text != "Y") return Step::kVoidOk;
  return store_entry(Step::kVoidOk);
}

Step BatchEntry::store_entry(Step here) {
  std::vector<EntryLine> lines = work_.entry_lines();
  // A void invoice is stored without amounts; other entries need at least one line that is not
  // zero.
  if (!work_.is_void() && !has_nonzero_line(lines)) {
    ui_.message(message::kAllAmountsZero);
    return here;
  }
  if (batch_.room_for(current_, lines) != BatchRoom::kOk) {
    ui_.message(message::kBatchSpaceExhausted);
    return here;
  }
  BatchEntryHeader header{dates_.number(), work_.invoice, work_.customer,
                          work_.is_void() ? std::string() : work_.description};
  // Taken before the store, after which the entry counts as existing.
  bool was_new = !is_existing();
  batch_.store(current_, header, lines);
  if (was_new) journal_.new_entry_stored(header);
  // The next entry is started first because accept_batch needs a step to return to when the
  // operator answers N.
  Step next = start_new_entry();
  // The 41st entry fills the batch: it is offered for saving at once.
  if (was_new && batch_.full()) return accept_batch(next);
  return next;
}

Step BatchEntry::delete_entry() {
  batch_.remove(current_);
  // After the removal the same index stands for the entry that followed, which is shown next; if
  // the last one was deleted, a new entry begins.
  if (current_ < batch_.count()) return show_entry(current_);
  return start_new_entry();
}

[[noreturn]] void run_batch_entry(Program& program, Company& company, Journal& journal) {
  if (!company.has_customers()) {
    program.ui().message(message::kNoCustomers, advice::kAddCustomers);
    // end_command does not come back, so no entry is begun for a company without customers.
    end_command(program, company, EndKey::kEnd);
  }
  BatchEntry entry(program, company, journal);
  entry.run();
}

}  // namespace arbill::entry
