// What the posting program's unit tests share: a company on a temporary
// drive C written with the common layer's writers, and a session segment
// laid out as the queue runner leaves it before starting the posting
// program (the directory in record 4, the current command and the queue),
// with a program over it whose keys come from a fake console.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/company_config.hpp"
#include "fake_console.hpp"
#include "files/company_files.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "files/gl_account_file.hpp"
#include "files/journal_file.hpp"
#include "files/status_file.hpp"
#include "program.hpp"
#include "scratch_segment.hpp"
#include "session.hpp"
#include "session_block.hpp"
#include "temp_drives.hpp"

namespace arbill::testing {

constexpr char kCompanyDrive = 'C';
constexpr const char* kCompanyCode = "ACME01";

inline std::string company_file(CompanyFileKind kind) {
  return company_file_name(kCompanyDrive, kCompanyCode, kind);
}

inline void must_be_ok(int error, const char* what) {
  if (error != 0)
    throw std::runtime_error(std::string(what) + ": DOS error " + std::to_string(error));
}

// Accounts at positions 1.., customers after them; the journal appended
// entry by entry.
class SmallCompany {
 public:
  explicit SmallCompany(const TempDrives&) : status(new_company_status()) {
    must_be_ok(dos::create(company_file(CompanyFileKind::kJournal)), "journal");
    must_be_ok(journal.open(company_file(CompanyFileKind::kJournal)), "journal");
  }

  void add_account(int number, const std::string& name) { accounts.push_back({number, name}); }
  void add_customer(int number, const std::string& name) { customers.push_back({number, name}); }
  void add(const NewEntry& entry) { must_be_ok(journal.append_entry(entry, status), "entry"); }
  void add(const NewGeneralJournalEntry& entry) {
    must_be_ok(journal.append_general_journal(entry, status), "journal entry");
  }

  // The directory, the customer and account files, the configuration and
  // the status, with the journal items the appends set.
  void write() {
    std::vector<DirectoryEntry> entries = {{0, 0}};
    for (size_t k = 0; k < accounts.size(); ++k)
      entries.push_back({accounts[k].first, static_cast<int>(k) + 1});
    for (size_t k = 0; k < customers.size(); ++k)
      entries.push_back({customers[k].first, 2 * static_cast<int>(k) + 1});
    int gl_end = 1 + static_cast<int>(accounts.size());
    int end = gl_end + static_cast<int>(customers.size());
    status.bounds = {1, gl_end, gl_end, gl_end, gl_end, end, end};
    directory = Directory(entries, status.bounds);

    GlAccountFile account_file;
    must_be_ok(account_file.open(company_file(CompanyFileKind::kGlAccounts)), "accounts");
    for (size_t k = 0; k < accounts.size(); ++k) {
      GlAccount account;
      account.number = accounts[k].first;
      account.name = accounts[k].second;
      must_be_ok(account_file.write(static_cast<int>(k) + 1, account), "account");
    }
    must_be_ok(commit_files(account_file), "accounts");
    CustomerFile customer_file;
    must_be_ok(customer_file.open(company_file(CompanyFileKind::kCustomers)), "customers");
    for (size_t k = 0; k < customers.size(); ++k) {
      Customer customer;
      customer.number = customers[k].first;
      customer.name = customers[k].second;
      must_be_ok(customer_file.write(2 * static_cast<int>(k) + 1, customer), "customer");
    }
    must_be_ok(commit_files(customer_file), "customers");
    CompanyConfig config = new_company_config("KEMPLO");
    config.name = "Acme Supplies";
    config.numbers[config_number::kReceivables] = 1100;
    must_be_ok(write_company_config(company_file(CompanyFileKind::kConfiguration), config),
               "configuration");
    must_be_ok(write_status(company_file(CompanyFileKind::kStatus), status), "status");
    must_be_ok(commit_files(journal), "journal");
  }

  std::vector<std::pair<int, std::string>> accounts, customers;
  CompanyStatus status;
  Directory directory;
  JournalFile journal;
};

// A session segment as the queue runner hands it to a command program, and
// the program over it.
class PostingSession {
 public:
  PostingSession() {
    map_scratch_segment(segment_, "arbill-posting");
    lay_out();
  }

  Session session() { return Session(segment_); }

  // The current command and the queue after it (ending with command 0).
  void set_queue(int current, const std::vector<int>& following) {
    Session s(segment_);
    s.set_ses(layout::ses::kCurrentCommand, 2);
    s.set_ses(layout::ses::kCurrentCommand + 1, current);
    s.set_ses(layout::ses::kCurrentCommand + 2, 0);
    int i = 0;
    for (int command : following) s.set_queue_entry(i++, {2, command, 0});
    s.set_queue_entry(i, {0, 0, 0});
  }

  // The directory in record 4.
  void load_directory(const Directory& directory) {
    Session s(segment_);
    must_be_ok(store_session_directory(s, directory), "directory");
  }

  // Runs the program body; returns the program it hands off to ("" when it
  // returned without a hand-off).
  std::string run(void (*body)(Program&)) {
    Program program(program_number::kPosting, "POSTS", segment_, screen, console);
    try {
      body(program);
    } catch (const HandOffRequest& request) {
      return request.program_code;
    }
    return "";
  }

  std::string row(int r) const { return screen.row_bytes(r, 80); }

  MemoryScreen screen;
  FakeConsole console;

 private:
  void lay_out() {
    using namespace layout;
    Session s(segment_);
    lay_out_session_block(s, Installation{});
    s.allocate_record(kLinkRecordSize);
    s.allocate_record(ses::kSize);
    s.set_ses_text(ses::kCompanyCode, kCompanyCode, 6);
    s.set_ses_text(ses::kAsOfDate, "01/31/86", 8);
    s.set_ses_text(ses::kTodayDate, "02/03/86", 8);
    s.set_ses(ses::kEdition, kEditionNumber);
    s.set_ses(ses::kDataDrive, kCompanyDrive);
    s.set_ses(ses::kOutputDevice, 4);  // the report file
    s.set_ses(ses::kPrinterType, 2);
    s.set_ses(ses::kLinesPerPage, 66);
    s.set_ses(ses::kPrinterValue2, 6);
    s.set_ses(ses::kCrLfOption, 1);
    s.set_ses_word(ses::kDirectoryCapacity, kDirectoryCapacityEntries);
    s.allocate_record(directory_layout::kEntrySize * (kDirectoryCapacityEntries + 1));
    s.set_ses(ses::kDirectoryLoaded, 1);
  }

  Segment segment_;
};

}  // namespace arbill::testing
