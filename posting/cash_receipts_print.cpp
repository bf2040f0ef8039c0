// The cash receipts journal: the receipts in the invoice register's form,
// amounts as entered, without cash sales or finance charges. A receipt
// whose customer number is 0 names no customer: its number is printed and
// its name left blank.
#include "journal_listing.hpp"

namespace arbill::posting {

namespace {

constexpr RegisterForm kCashReceiptsJournal = {
    "Cash Receipts Journal", entry_type::kCashReceipt, false, false, false,
};

}  // namespace

void print_cash_receipts_journal(JournalListing& listing) {
  print_register_form(listing, kCashReceiptsJournal);
}

}  // namespace arbill::posting
