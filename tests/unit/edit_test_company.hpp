// A new company ACME01 on drive C of temporary drives, as create company
// leaves it, for the tests of the books the edit-accounts program keeps.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/company_config.hpp"
#include "dos_files.hpp"
#include "files/account_books.hpp"
#include "files/company_files.hpp"
#include "files/journal_file.hpp"
#include "temp_drives.hpp"

namespace arbill::testing {

class TestCompany {
 public:
  static constexpr char kDrive = 'C';
  static constexpr const char* kCode = "ACME01";

  explicit TestCompany(const std::string& conf = "drive A = a kind=2\ndrive C = c kind=2\n")
      : drives_(conf) {
    EXPECT_EQ(write_company_config(name(CompanyFileKind::kConfiguration),
                                   new_company_config(no_password_marker())),
              0);
    EXPECT_EQ(write_preset_lists(name(CompanyFileKind::kPresetLists), new_company_preset_lists()),
              0);
    for (auto kind : {CompanyFileKind::kGlAccounts, CompanyFileKind::kRepetitiveCharges,
                      CompanyFileKind::kCustomers, CompanyFileKind::kJournal,
                      CompanyFileKind::kInvoiceIndex})
      EXPECT_EQ(dos::create(name(kind)), 0);
    EXPECT_EQ(save_directory_image(name(CompanyFileKind::kDirectoryImage), Directory()), 0);
    EXPECT_EQ(write_status(name(CompanyFileKind::kStatus), new_company_status()), 0);
  }

  std::string name(CompanyFileKind kind) const { return company_file_name(kDrive, kCode, kind); }
  const TempDrives& drives() const { return drives_; }

  // The books as a command finds them: directory from the image file.
  void open(CompanyBooks& books, int capacity = 4230) const {
    ASSERT_EQ(books.open(kDrive, kCode), 0);
    ASSERT_EQ(books.load_directory_image(), 0);
    books.set_capacity(capacity);
  }

  // Every file of the company with its bytes, to see that nothing changed.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> all;
    for (const auto& file : kCompanyFiles) {
      std::string base = std::string("A-") + kCode + file.extension;
      if (dos::exists(name(file.kind)) == dos::kOk) all[base] = drives_.read(kDrive, base);
    }
    return all;
  }

  // Appends an entry to the journal and the status file, as data entry does.
  void append_to_journal(const NewEntry& entry) const {
    JournalFile journal;
    ASSERT_EQ(journal.open(name(CompanyFileKind::kJournal)), 0);
    CompanyStatus status;
    ASSERT_EQ(read_status(name(CompanyFileKind::kStatus), status), 0);
    ASSERT_EQ(journal.append_entry(entry, status), 0);
    ASSERT_EQ(commit_files(journal), 0);
    ASSERT_EQ(write_status(name(CompanyFileKind::kStatus), status), 0);
  }

 private:
  TempDrives drives_;
};

}  // namespace arbill::testing
