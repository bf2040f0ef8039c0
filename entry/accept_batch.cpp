// BATCH: the operator confirms the batch on row 23, and it is saved.
#include "batch_entry.hpp"
#include "codec.hpp"
#include "ending.hpp"
#include "messages.hpp"
#include "save_batch.hpp"

namespace arbill::entry {

namespace {

std::string batch_question(int entries) {
  constexpr std::string_view kQuestion = "Batch OK? (Y/N)        ";
  // The count carries the blank of a positive number and runs straight on
  // into the word: "Batch OK? (Y/N)         3Entries:".
  return std::string(kQuestion) + " " + std::to_string(entries) + "Entr" +
         (entries == 1 ? "y" : "ies") + ":";
}

}  // namespace

Step BatchEntry::accept_batch(Step resume) {
  if (batch_.empty()) {
    ui_.message(message::kBatchEmpty);
    return resume;
  }
  KeySet keys = entry_keys();
  use_key_set(ui_, KeySet::kNone);
  clear_batch_prompt(ui_);
  ui_.print_at(screen::kBatchRow, screen::kBatchOkColumn, batch_question(batch_.count()),
               Colour::kLabel);
  // The question is about the batch as stored: an entry being entered or
  // changed is not part of it.
  draw_batch_total(ui_, batch_.total());
  auto back_to_entry = [&] {
    clear_batch_prompt(ui_);
    show_batch_total();
    use_key_set(ui_, keys);
    return resume;
  };
  for (;;) {
    FieldResult answer =
        ui_.field_at(screen::kBatchRow, screen::kBatchOkAnswerColumn, field::kText, 1);
    std::string text = to_upper(answer.text);
    if (answer.exit == exit_code::kBack || text == "N") return back_to_entry();
    if (text == "Y") break;
  }
  ui_.wait_notice(ui_.message_row());
  switch (save_batch(company_, journal_, batch_)) {
    case SaveOutcome::kSaved:
      break;
    case SaveOutcome::kJournalFull:
      // Nothing was written; the batch stays for the operator to shorten.
      ui_.message(message::kJournalFull);
      return back_to_entry();
    case SaveOutcome::kDiskFull:
      ui_.message(message::kDiskFull);
      end_after_disk_full(program_, company_);
  }
  batch_.clear();
  journal_.start_batch(company_);
  return start_new_entry();
}

}  // namespace arbill::entry
