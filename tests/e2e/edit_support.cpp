/*
 * Builds keystroke strings for the edit-accounts screens, makes and reads company files directly,
 * and collects what a run or the command-line tool printed. The key builders return plain text
 * that callers join into one string for a run, so each must send exactly one Enter per field the
 * screen asks for. The file helpers share this process's DOS layer: make_company and
 * append_journal_entry mount the test's drive C for writing, company_dump mounts the same
 * directory as a read-only A. Each of them mounts before it touches a file, whatever the call
 * before left in place.
 */
#include "edit_support.hpp"

#include <sys/wait.h>

#include <sstream>

#include "dos_files.hpp"
#include "files/company_dump.hpp"
#include "files/company_files.hpp"
#include "installation.hpp"

namespace arbill::e2e {

namespace {

constexpr char kHostDrive = 'C';
// Together with the five balances, these are the Enters a customer screen needs for its amounts
// and counts, given or not.
constexpr int kYearToDateFields = 7;
constexpr int kBalanceFields = 5;

// The test's drive C as drive letter of this process's DOS layer.
void use_drive(const TestInstallation& installation, char letter, bool readonly) {
  Installation mounted;
  mounted.home = installation.home();
  DriveSpec drive;
  drive.letter = letter;
  // The directory is drive C's whatever letter is asked for, so the same files can be reached
  // under two letters.
  drive.directory = installation.drive_dir(kHostDrive);
  drive.kind = 2;
  drive.readonly = readonly;
  mounted.drives.push_back(drive);
  mounted.program_drive = letter;
  dos::use_installation(mounted);
}

// An empty text becomes a lone Enter, which keeps what the field shows.
std::string field(const std::string& typed) { return typed + "{ENTER}"; }

}  // namespace

std::string edit_accounts_keys(const std::string& password) {
  return sign_in_keys(kEditCode, password) + "72{ENTER}1{ENTER}";
}

// The last Enter accepts "OK? Y": 1000 and "Cash" give "1000{ENTER}Cash{ENTER}{ENTER}".
std::string add_account_keys(int number, const std::string& name) {
  return field(std::to_string(number)) + field(name) + "{ENTER}";
}

std::string add_charge_keys(int code, const std::string& description, int account,
                            const std::string& amount) {
  return field(std::to_string(code)) + field(description) + field(std::to_string(account)) +
         field(amount) + "{ENTER}";
}

std::string add_customer_keys(const TypedCustomer& c) {
  std::string keys = field(std::to_string(c.number)) + field(c.name) + field(c.address1) +
                     field(c.address2) + field(c.address3) + field(c.telephone) +
                     field(c.finance_charge) + field(c.billing);
  // Type A has no payment field, so an Enter sent for it would land on the category and shift
  // every key after it.
  if (c.billing != "A") keys += field(c.payment);
  keys += field(c.category);
  // Values missing at the end of the list are sent as plain Enters, so two balances still give
  // five keystrokes; values past the fifth are ignored.
  for (int i = 0; i < kBalanceFields; ++i)
    keys += field(i < static_cast<int>(c.balances.size()) ? c.balances[i] : "");
  for (int i = 0; i < kYearToDateFields; ++i)
    keys += field(i < static_cast<int>(c.year_to_date.size()) ? c.year_to_date[i] : "");
  keys += field(c.last_transaction);
  return keys + "{ENTER}";  // OK? Y
}

std::string set_up_company_keys() {
  std::string keys = "72{ENTER}1{ENTER}";
  // The accounts come before the configuration, which names 1100 and 1000 and refuses account
  // numbers that are not on file.
  keys += "2{ENTER}" + add_account_keys(1000, "Cash") +
          add_account_keys(1100, "Accounts Receivable") + add_account_keys(4000, "Sales") + "{F1}";
  keys +=
      "1{ENTER}Acme Supplies{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}"
      "B{ENTER}N{ENTER}N{ENTER}1100{ENTER}1000{ENTER}0{ENTER}{ENTER}{ENTER}{ENTER}"
      "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}";
  TypedCustomer customer;
  customer.number = 12;
  customer.name = "Smith Hardware";
  customer.billing = "A";
  keys += "4{ENTER}" + add_customer_keys(customer) + "{F1}";
  return keys + "{F1}";
}

// The base files are all written first because the books open existing files. With no arrange
// function the company stays empty.
void make_company(const TestInstallation& installation,
                  const std::function<void(CompanyBooks&)>& arrange) {
  use_drive(installation, kHostDrive, false);
  auto name = [](CompanyFileKind kind) { return company_file_name(kHostDrive, kEditCode, kind); };
  write_company_config(name(CompanyFileKind::kConfiguration),
                       new_company_config(no_password_marker()));
  write_preset_lists(name(CompanyFileKind::kPresetLists), new_company_preset_lists());
  for (auto kind : {CompanyFileKind::kGlAccounts, CompanyFileKind::kRepetitiveCharges,
                    CompanyFileKind::kCustomers, CompanyFileKind::kJournal,
                    CompanyFileKind::kInvoiceIndex})
    dos::create(name(kind));
  save_directory_image(name(CompanyFileKind::kDirectoryImage), Directory());
  write_status(name(CompanyFileKind::kStatus), new_company_status());
  if (!arrange) return;
  CompanyBooks books;
  books.open(kHostDrive, kEditCode);
  // Loaded before arrange runs, so that what it adds joins the directory already on file.
  books.load_directory_image();
  arrange(books);
  // The configuration and the presets have their own save calls beside save(), so a change made by
  // arrange needs all three to reach the disk.
  books.save_config();
  books.save_presets();
  books.save();
  books.close();
}

void append_journal_entry(const TestInstallation& installation, const NewEntry& entry) {
  use_drive(installation, kHostDrive, false);
  std::string journal_name = company_file_name(kHostDrive, kEditCode, CompanyFileKind::kJournal);
  std::string status_name = company_file_name(kHostDrive, kEditCode, CompanyFileKind::kStatus);
  CompanyStatus status;
  read_status(status_name, status);
  JournalFile journal;
  journal.open(journal_name);
  // append_entry works on the status in memory. It is written back after the journal is committed,
  // so the status on disk does not count an entry the journal lacks.
  journal.append_entry(entry, status);
  commit_files(journal);
  write_status(status_name, status);
}

std::map<std::string, std::string> company_files(const TestInstallation& installation,
                                                 const std::string& code) {
  std::map<std::string, std::string> files;
  for (const auto& file : kCompanyFiles) {
    std::string base = "A-" + code + file.extension;
    std::string relative = "disks/c/" + base;
    // Read from the host directory without the DOS layer. A file that does not exist gets no key,
    // so comparing two of these maps also shows a file created or deleted.
    if (installation.exists(relative)) files[base] = installation.read_text(relative);
  }
  return files;
}

std::string company_dump(const TestInstallation& installation, const std::string& code) {
  use_drive(installation, 'A', true);
  return dump_company('A', code);
}

std::vector<std::string> lines_with(const std::vector<std::string>& lines,
                                    const std::string& part) {
  std::vector<std::string> found;
  for (const auto& line : lines)
    if (line.find(part) != std::string::npos) found.push_back(line);
  return found;
}

std::vector<std::string> dump_section(const std::string& dump, const std::string& file) {
  std::vector<std::string> lines;
  std::istringstream in(dump);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    // A line starting with "A-" opens a new section. The blank after the name makes the match
    // exact: "A-ACME01.C" does not select "A-ACME01.CL". The heading itself is kept as element 0
    // and empty lines are dropped, which callers that index the result rely on.
    if (line.rfind("A-", 0) == 0) inside = line.rfind(file + " ", 0) == 0;
    if (inside && !line.empty()) lines.push_back(line);
  }
  return lines;
}

ToolResult run_tool(const TestInstallation& installation, const std::vector<std::string>& args,
                    const std::vector<std::string>& environment) {
  ToolResult result;
  pid_t child = start_arbill(args, installation.path("tool-out.txt"),
                             installation.path("tool-errors.txt"), environment);
  // Zero means no child was started. It must not reach waitpid, where 0 stands for any child in
  // the process group; status stays -1.
  if (child == 0) {
    result.errors = "cannot start " + bin_dir() + "/arbill";
    return result;
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A death by signal is reported the way a shell does it: signal 11 gives 139.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = installation.read_text("tool-out.txt");
  result.errors = installation.read_text("tool-errors.txt");
  expect_no_sanitizer_report(result.errors);
  return result;
}

std::vector<std::string> messages_of(const RunResult& run) {
  std::vector<std::string> messages;
  for (const auto& snap : run.snaps) {
    std::string message = message_of(snap);
    // Snaps without an error add nothing, so positions in the result follow the refusals and not
    // the snaps. The 7 is the length of "Error: ".
    if (message.rfind("Error: ", 0) == 0) messages.push_back(message.substr(7));
  }
  return messages;
}

}  // namespace arbill::e2e
