/*
 * Loads a company's files into memory for the checks, one after another, and stops at the first
 * that cannot be read, handing back its DOS error and a sentence that names it. The order matters
 * in one place: the status file comes before the directory image, whose bounds it holds. A
 * directory image that does not fit is noted in a flag instead of ending the load. The
 * general-accounting company is read the same way from its status and journal.
 */
#include "audit/audit_books.hpp"

#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "files/customer_file.hpp"
#include "files/ga_files.hpp"
#include "files/ga_journal.hpp"
#include "files/gl_account_file.hpp"
#include "files/repetitive_charge_file.hpp"
#include "files/value_checks.hpp"

namespace arbill::audit {

namespace {

const char* title_of(CompanyFileKind kind) {
  for (const auto& file : kCompanyFiles)
    if (file.kind == kind) return file.title;
  return "";
}

// Gives, for error 57, "(error 57)" after the file's name without its path; a missing file and one
// that is not a plain file get words of their own.
std::string unreadable(const std::string& title, const std::string& dos_name, int error) {
  std::string why = error == dos::kFileNotFound    ? std::string("it is not there")
                    : error == dos::kNotAPlainFile ? "error 75: it is not a plain file"
                                                   : "error " + std::to_string(error);
  return "the " + title + " " + dos::base_name(dos_name) + " cannot be read (" + why + ")";
}

// A file read whole, or the reason it cannot be. A file that may be absent
// reads as empty.
class BookReader {
 public:
  BookReader(const AuditBooks& books, std::string& problem) : books_(books), problem_(problem) {}

  // Builds the file's name from the books' drive and code, so both must be set before the first
  // call. A permitted absence returns true before problem or error_ is touched; any other failure
  // fills both and returns false, which ends the chain of && in read_audit_books. The error left
  // at that point is therefore that of the file that stopped it.
  template <typename Read>
  bool read(CompanyFileKind kind, bool may_be_absent, Read read) {
    std::string name = books_.file(kind);
    int error = read(name);
    if (error == dos::kFileNotFound && may_be_absent) return true;
    if (error != dos::kOk) problem_ = unreadable(title_of(kind), name, error);
    error_ = error;
    return error == dos::kOk;
  }
  int error() const { return error_; }

 private:
  const AuditBooks& books_;
  std::string& problem_;
  int error_ = dos::kOk;
};

}  // namespace

std::string AuditBooks::file(CompanyFileKind kind) const {
  return company_file_name(drive, code, kind);
}

int read_audit_books(char drive, const std::string& code, AuditBooks& books, std::string& problem) {
  books.drive = drive;
  books.code = code;
  BookReader reader(books, problem);
  using K = CompanyFileKind;
  bool read = reader.read(K::kConfiguration, false, [&](const std::string& name) {
    return read_company_config(name, books.config);
  }) && reader.read(K::kStatus, false, [&](const std::string& name) {
    return read_status(name, books.status);
  }) && reader.read(K::kDirectoryImage, false, [&](const std::string& name) {
    // The bounds come from the status read one step earlier. Damage is turned into kOk so that the
    // remaining files are still read; other errors stop the load as usual.
    int error = load_directory_image(name, books.status.bounds, books.directory);
    books.directory_damaged = error == value_check::kDamagedFile;
    return books.directory_damaged ? dos::kOk : error;
  }) && reader.read(K::kCustomers, false, [&](const std::string& name) {
    return books.customers.read_all(name, customer_layout::kRecordLength);
  }) && reader.read(K::kGlAccounts, false, [&](const std::string& name) {
    return books.accounts.read_all(name, gl_account_layout::kRecordLength);
  }) && reader.read(K::kRepetitiveCharges, false, [&](const std::string& name) {
    return books.charges.read_all(name, repetitive_charge_layout::kRecordLength);
  }) && reader.read(K::kJournal, true, [&](const std::string& name) {
    return books.journal.read_all(name);
  }) && reader.read(K::kInvoiceIndex, true, [&](const std::string& name) {
    std::vector<uint8_t> bytes;
    int error = dos::read_bytes(name, bytes);
    // Load runs whatever the read returned, so an absent index passes through it too. The error
    // still goes back to the reader, which lets only a missing file through.
    books.invoice_index.load(std::move(bytes));
    return error;
  });
  return read ? dos::kOk : reader.error();
}

// The status must be there. A missing journal counts as success and leaves problem alone, while
// any other journal error is described and returned.
int read_ga_books(char drive, const std::string& code, GaBooks& books, std::string& problem) {
  books.drive = drive;
  books.code = code;
  std::string status = ga_file_name(drive, code, GaFileKind::kStatus);
  if (int error = read_ga_status(status, books.status)) {
    problem = unreadable("general-accounting status", status, error);
    return error;
  }
  std::string journal = ga_file_name(drive, code, GaFileKind::kJournal);
  int error = dos::read_bytes(journal, books.journal);
  if (error == dos::kFileNotFound) return dos::kOk;
  if (error) problem = unreadable("general-accounting journal", journal, error);
  return error;
}

}  // namespace arbill::audit
