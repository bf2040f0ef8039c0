// A file of invoices and of receipts, in every encoding and style the first
// byte of the input picks, planned against an open-item company that keeps
// the invoice index, with customers, accounts and preset lines.
#include <string>

#include "config/company_config.hpp"
#include "dos_files.hpp"
#include "entry_import/entry_import.hpp"
#include "files/account_books.hpp"
#include "files/directory.hpp"
#include "files/preset_lists.hpp"
#include "files/status_file.hpp"
#include "fuzz_drive.hpp"
#include "session_layout.hpp"

using namespace arbill;
using namespace arbill::entry_import;

namespace {

void put_text(const std::string& name, const std::string& text) {
  fuzz::put_file('C', name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Builds the company in two passes: the bare files are written by hand, then opened through
// CompanyBooks, which adds the accounts and customers and saves them. A failing step aborts, so
// that no input is run against a half-made company.
void make_company() {
  fuzz::use_fuzz_drives();
  CompanyConfig config = new_company_config("KEMPLO");
  config.numbers[config_number::kLedgerMethod] = 1;
  config.numbers[config_number::kKeepIndex] = 1;
  config.numbers[config_number::kReceivables] = 1100;
  put_text("A-FUZZ01.CNF", dos::crlf_text(company_config_lines(config)));
  put_text("A-FUZZ01.S", dos::crlf_text(status_lines(new_company_status())));
  PresetLists presets = new_company_preset_lists();
  // The accounts named here and as receivables (4000, 1000 and 1100) are the three added below;
  // change them together.
  presets.lists[preset_list::kInvoices] = {4000, kPresetListEnd};
  presets.lists[preset_list::kReceipts] = {1000, kPresetListEnd};
  put_text("A-FUZZ01.P", dos::crlf_text(preset_lines(presets)));
  std::vector<uint8_t> image = directory_image_bytes(Directory());
  fuzz::put_file('C', "A-FUZZ01.X", image.data(), image.size());
  for (const char* empty :
       {"A-FUZZ01.L", "A-FUZZ01.RL", "A-FUZZ01.CL", "A-FUZZ01.J", "A-FUZZ01.CI"})
    put_text(empty, "");
  CompanyBooks books;
  if (books.open('C', "FUZZ01") != 0 || books.load_directory_image() != 0) std::abort();
  books.set_capacity(layout::kDirectoryCapacityEntries);
  for (int number : {1000, 1100, 4000}) {
    GlAccount account;
    account.number = number;
    account.name = "Account " + std::to_string(number);
    books.add_account(account);
  }
  for (int number : {1, 12, 501}) {
    Customer customer;
    customer.number = number;
    customer.name = "Customer " + std::to_string(number);
    customer.finance_charge = "N";
    customer.billing = "A";
    books.add_customer(customer);
  }
  if (books.save() != 0) std::abort();
  books.close();
}

// The company is made on the first call only, and its books stay open for the rest of the process.
// Each later input plans against the same books, hence the const reference.
const EntryBooks& company() {
  static EntryBooks books;
  static bool opened = false;
  if (opened) return books;
  make_company();
  if (books.open('C', "FUZZ01") != 0) std::abort();
  opened = true;
  return books;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no style byte, and size - 1 below would wrap around.
  if (size < 1) return 0;
  const EntryBooks& books = company();
  ImportOptions options;
  uint8_t style = data[0];
  constexpr Encoding kEncodings[] = {Encoding::kUtf8, Encoding::kLatin1, Encoding::kCp1252};
  // The two low bits give 0 to 3, and the remainder keeps the index inside the three encodings: 3
  // becomes 0, UTF-8 again.
  options.read.encoding = kEncodings[(style & 3) % 3];
  // Each higher bit is one switch. A style of 38 (32 + 4 + 2) reads Cp1252 with decimal commas and
  // allows duplicates; the top two bits change nothing.
  options.read.amounts.decimal_comma = style & 4;
  options.read.amounts.cents = style & 8;
  options.read.day_first = style & 16;
  options.allow_duplicates = style & 32;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  EntryPlan plan;
  // Both files carry the same text, so one input goes through the invoice and the receipt columns
  // in a single plan.
  plan_entries(books,
               {EntryFile{entry::BatchJournal::kInvoiceRegister, "INVOICES.CSV", text},
                EntryFile{entry::BatchJournal::kCashReceipts, "RECEIPTS.CSV", text}},
               options, plan);
  return 0;
}
