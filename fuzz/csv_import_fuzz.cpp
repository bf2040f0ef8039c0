// A CSV import file of each list, planned against a new company.
#include <string>

#include "config/company_config.hpp"
#include "dos_files.hpp"
#include "files/account_books.hpp"
#include "files/csv_accounts.hpp"
#include "files/directory.hpp"
#include "files/preset_lists.hpp"
#include "files/status_file.hpp"
#include "fuzz_drive.hpp"
#include "session_layout.hpp"

using namespace arbill;

namespace {

void put_text(const std::string& name, const std::string& text) {
  fuzz::put_file('C', name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Builds the empty company on the first call and hands the same books to every later input. The
// files are written only once because opened is set last, after the open and the image load have
// both succeeded.
const CompanyBooks& new_company() {
  static CompanyBooks books;
  static bool opened = false;
  if (opened) return books;
  fuzz::use_fuzz_drives();
  put_text("A-FUZZ01.CNF", dos::crlf_text(company_config_lines(new_company_config("KEMPLO"))));
  put_text("A-FUZZ01.S", dos::crlf_text(status_lines(new_company_status())));
  put_text("A-FUZZ01.P", dos::crlf_text(preset_lines(new_company_preset_lists())));
  std::vector<uint8_t> image = directory_image_bytes(Directory());
  fuzz::put_file('C', "A-FUZZ01.X", image.data(), image.size());
  for (const char* empty : {"A-FUZZ01.L", "A-FUZZ01.RL", "A-FUZZ01.CL", "A-FUZZ01.J"})
    put_text(empty, "");
  // All the files are put on the drive before this open. A failure here comes from the set-up and
  // not from the input, so the process aborts instead of carrying on with unusable books.
  if (books.open('C', "FUZZ01") != 0 || books.load_directory_image() != 0) std::abort();
  books.set_capacity(layout::kDirectoryCapacityEntries);
  opened = true;
  return books;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CompanyBooks& books = new_company();
  std::string text(reinterpret_cast<const char*>(data), size);
  // The same text is planned as each list in turn, each time into a fresh plan. The books are
  // const here.
  for (CsvList list : {CsvList::kGlAccounts, CsvList::kRepetitiveCharges, CsvList::kCustomers}) {
    ImportPlan plan;
    plan_import(books, {ImportFile{list, "FUZZ.CSV", text}}, plan);
  }
  return 0;
}
