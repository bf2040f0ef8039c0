// Posting (command 31) and printing the invoice register (command 21) on a
// large company, timed as whole runs of the system: arbill on a key script
// signs in, queues the command and runs the queue, through the menu, the
// queue runner and the posting program and back to the menu.
//
// The company: 100 G/L accounts, 2 000 customers and a journal of 30 000
// records (invoices with two distributions and a description, receipts,
// cash sales, and two-line general-journal entries with a customer line).
//
// Beside them, the runs the costs are measured against:
//   SignInOnly     the same run that signs in and stops at the menu;
//   RoundTripOnly  command 14, which goes to the posting program and
//                  straight back: the hand-offs and the program's start-up;
//   PostingFloor   in this process, every company file read once and the
//                  files posting changes written once beside the old ones,
//                  made durable and renamed over them;
//   PrintFloor     the files the journal print reads, read once, and a
//                  report of the same size written in one write.
// A command's cost is its run less SignInOnly; docs/performance.md sets it
// against the floor.
//
// ARBILL_BENCH_KEEP=DIR writes the company into DIR and leaves it there
// (for strace and valgrind runs by hand).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/company_config.hpp"
#include "config/system_config.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "files/gl_account_file.hpp"
#include "files/journal_file.hpp"
#include "files/preset_lists.hpp"
#include "files/status_file.hpp"
#include "installation.hpp"

extern char** environ;

namespace arbill::bench {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCode = "BENCH1";
constexpr char kDrive = 'C';
constexpr int kAccounts = 100;
constexpr int kCustomers = 2000;
constexpr int kJournalRecords = 30000;
constexpr int kFirstAccount = 1000;
constexpr int kReceivables = 1100;
constexpr int kCash = 1000;
constexpr int kFirstCustomer = 1;

void check(int error, const std::string& what) {
  if (error != 0) throw std::runtime_error(what + ": DOS error " + std::to_string(error));
}

std::string file(CompanyFileKind kind) { return company_file_name(kDrive, kCode, kind); }

void write_text(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

int account_number(int k) { return kFirstAccount + 100 * (k % 10) + k / 10; }

// One round of entries: 18 journal records.
void append_round(JournalFile& journal, CompanyStatus& status, int round) {
  int customer = kFirstCustomer + (round * 7) % kCustomers;
  int other = kFirstCustomer + (round * 13 + 5) % kCustomers;
  double date = 860101 + round % 28;
  int sales = account_number(40 + round % 50);
  NewEntry invoice;  // 5 records
  invoice.type = entry_type::kInvoice;
  invoice.date = date;
  invoice.first_of_batch = round % 25 == 0;
  invoice.customer = customer;
  invoice.invoice = std::to_string(100000 + round);
  invoice.lines = {{sales, -12500.0 - round}, {account_number(95), -1000}};
  invoice.description = "Order " + std::to_string(round);
  check(journal.append_entry(invoice, status), "invoice");

  NewEntry receipt;  // 3 records
  receipt.type = entry_type::kCashReceipt;
  receipt.date = date;
  receipt.first_of_batch = round % 25 == 0;
  receipt.customer = other;
  receipt.invoice = std::to_string(100000 + round / 2);
  receipt.lines = {{kCash, 5000.0 + round}};
  check(journal.append_entry(receipt, status), "receipt");

  NewEntry cash_sale;  // 3 records
  cash_sale.type = entry_type::kInvoice;
  cash_sale.date = date;
  cash_sale.customer = kCashSaleCustomer;
  cash_sale.invoice = std::to_string(500000 + round);
  cash_sale.lines = {{sales, -2000}};
  check(journal.append_entry(cash_sale, status), "cash sale");

  NewGeneralJournalEntry adjustment;  // 7 records
  adjustment.date = date;
  adjustment.entry_number = round % 99999 + 1;
  adjustment.lines = {{kReceivables, 300, true, customer, ""}, {sales, -300, false, 0, ""}};
  check(journal.append_general_journal(adjustment, status), "journal entry");
}

// The whole installation and company, written once.
class LargeCompany {
 public:
  LargeCompany() {
    if (const char* keep = std::getenv("ARBILL_BENCH_KEEP")) {
      home_ = fs::absolute(keep).string();
      keep_ = true;
      fs::create_directories(home_);
    } else {
      std::string pattern = (fs::temp_directory_path() / "arbill-bench-XXXXXX").string();
      char* made = ::mkdtemp(pattern.data());
      if (!made) throw std::runtime_error("cannot make a temporary home");
      home_ = made;
    }
    write_text(home_ + "/arbill.conf",
               "program_drive = A\ndrive A = disks/a kind=1\ndrive C = disks/c kind=2\n");
    fs::create_directories(home_ + "/disks/c");
    dos::use_installation(load_installation(home_));
    write_system_config();
    write_company();
    for (auto kind : kChanged) pristine_.push_back(read(kind));
  }
  ~LargeCompany() {
    if (keep_) return;
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }

  // The files a posting changes, as they were before it.
  void restore() {
    for (size_t k = 0; k < std::size(kChanged); ++k)
      std::ofstream(host(kChanged[k]), std::ios::binary | std::ios::trunc) << pristine_[k];
    std::error_code ignored;
    fs::remove(host(CompanyFileKind::kReport), ignored);
  }

  // One run of the system on the keys; its exit status.
  int run(const std::string& keys) const {
    std::string keys_path = home_ + "/keys.txt";
    write_text(keys_path, keys);
    std::string arbill = std::string(ARBILL_BIN_DIR) + "/arbill";
    std::vector<std::string> args = {arbill, "--home", home_, "--keys", keys_path};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int started = posix_spawn(&child, arbill.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) throw std::runtime_error("cannot start " + arbill);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& home() const { return home_; }
  std::string host(CompanyFileKind kind) const {
    return home_ + "/disks/c/" + dos::base_name(file(kind));
  }
  // 0 when the run printed nothing.
  uintmax_t report_size() const {
    std::error_code error;
    uintmax_t size = fs::file_size(host(CompanyFileKind::kReport), error);
    return error ? 0 : size;
  }
  CompanyStatus status() const {
    CompanyStatus status;
    check(read_status(file(CompanyFileKind::kStatus), status), "status");
    return status;
  }

 private:
  static constexpr CompanyFileKind kChanged[] = {
      CompanyFileKind::kJournal, CompanyFileKind::kCustomers, CompanyFileKind::kGlAccounts,
      CompanyFileKind::kStatus};

  std::string read(CompanyFileKind kind) const {
    std::ifstream in(host(kind), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // The report file is the output device of the run.
  void write_system_config() {
    SystemConfig config = default_system_config();
    config.numbers[system_number::kOutputDevice] = 4;
    std::string text;
    for (const auto& line : system_config_lines(config)) text += line + "\r\n";
    write_text(home_ + "/disks/a/02SYCNF.TXM", text);
  }

  void write_company() {
    std::vector<DirectoryEntry> entries = {{0, 0}};
    GlAccountFile accounts;
    check(accounts.open(file(CompanyFileKind::kGlAccounts)), "accounts");
    for (int k = 0; k < kAccounts; ++k) {
      GlAccount account;
      account.number = account_number(k);
      account.name = "Account " + std::to_string(account.number);
      check(accounts.write(k + 1, account), "account");
      entries.push_back({account.number, k + 1});
    }
    check(commit_files(accounts), "accounts");
    CustomerFile customers;
    check(customers.open(file(CompanyFileKind::kCustomers)), "customers");
    for (int k = 0; k < kCustomers; ++k) {
      Customer customer;
      customer.number = kFirstCustomer + k;
      customer.name = "Customer " + std::to_string(customer.number);
      customer.billing = "A";
      check(customers.write(2 * k + 1, customer), "customer");
      entries.push_back({customer.number, 2 * k + 1});
    }
    check(commit_files(customers), "customers");

    CompanyStatus status = new_company_status();
    int gl_end = 1 + kAccounts;
    status.bounds = {1, gl_end, gl_end, gl_end, gl_end, gl_end + kCustomers, gl_end + kCustomers};
    check(save_directory_image(file(CompanyFileKind::kDirectoryImage),
                               Directory(entries, status.bounds)),
          "directory");

    JournalFile journal;
    check(journal.open(file(CompanyFileKind::kJournal)), "journal");
    for (int round = 0; status.item_int(status_item::kLastJournalRecord) + 18 <= kJournalRecords;
         ++round)
      append_round(journal, status, round);
    check(commit_files(journal), "journal");

    check(dos::create(file(CompanyFileKind::kRepetitiveCharges)), "charges");
    check(dos::create(file(CompanyFileKind::kInvoiceIndex)), "index");
    check(write_preset_lists(file(CompanyFileKind::kPresetLists), new_company_preset_lists()),
          "presets");
    CompanyConfig config = new_company_config("KEMPLO");
    config.name = "Benchmark Supplies";
    config.password = scramble_password("SECRET");
    config.numbers[config_number::kReceivables] = kReceivables;
    config.numbers[config_number::kCash] = kCash;
    check(write_company_config(file(CompanyFileKind::kConfiguration), config), "configuration");
    check(write_status(file(CompanyFileKind::kStatus), status), "status");
  }

  std::string home_;
  bool keep_ = false;
  std::vector<std::string> pristine_;
};

LargeCompany& company() {
  static LargeCompany instance;
  return instance;
}

// Sign in, and stop at the menu.
std::string sign_in_keys() {
  return "4{ENTER}" + std::string(kCode) + "{ENTER}SECRET{ENTER}01/31/86{ENTER}02/03/86{ENTER}";
}

// Sign in, queue the command, run the queue; Enter confirms the print
// caution where the menu shows one and is passed over at the prompt where
// it does not.
std::string keys_for(int command) {
  return sign_in_keys() + std::to_string(command) + "{ENTER}1{ENTER}{ENTER}";
}

// The script runs out at the menu after the queue: exit status 3.
constexpr int kKeysUsedUp = 3;

void run_keys(benchmark::State& state, const std::string& keys) {
  LargeCompany& large = company();
  for (auto _ : state) {
    state.PauseTiming();
    large.restore();
    state.ResumeTiming();
    if (large.run(keys) != kKeysUsedUp) {
      state.SkipWithError("the run did not end at the menu");
      return;
    }
  }
  CompanyStatus status = large.status();
  state.counters["journal_records"] = status.item(status_item::kLastJournalRecord);
  state.counters["entries"] = status.item(status_item::kEntryCount);
  state.counters["ledger_state"] = status.item(status_item::kJournalState);
  state.counters["report_bytes"] = static_cast<double>(large.report_size());
}

void BM_SignInOnly(benchmark::State& state) { run_keys(state, sign_in_keys()); }
void BM_RoundTripOnly(benchmark::State& state) { run_keys(state, keys_for(14)); }
void BM_PostLedger(benchmark::State& state) { run_keys(state, keys_for(31)); }
void BM_PrintInvoiceRegister(benchmark::State& state) { run_keys(state, keys_for(21)); }

// ---- the floors ----

std::string read_host(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot read " + path);
  std::string bytes(static_cast<size_t>(fs::file_size(path)), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return bytes;
}

void write_durably(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      ::fsync(fd) != 0)
    throw std::runtime_error("cannot write " + path);
  ::close(fd);
}

// Every file of the company: the lock and the report file are none of its data.
std::vector<CompanyFileKind> every_file() {
  std::vector<CompanyFileKind> kinds;
  for (const auto& file : kCompanyFiles)
    if (file.kind != CompanyFileKind::kLock && file.kind != CompanyFileKind::kReport)
      kinds.push_back(file.kind);
  return kinds;
}
constexpr CompanyFileKind kPostingChanges[] = {
    CompanyFileKind::kJournal, CompanyFileKind::kCustomers, CompanyFileKind::kGlAccounts,
    CompanyFileKind::kStatus};

void BM_PostingFloor(benchmark::State& state) {
  LargeCompany& large = company();
  std::string directory = large.home() + "/disks/c";
  for (auto _ : state) {
    std::vector<std::pair<CompanyFileKind, std::string>> files;
    for (CompanyFileKind kind : every_file()) files.emplace_back(kind, read_host(large.host(kind)));
    for (const auto& [kind, bytes] : files)
      for (CompanyFileKind changed : kPostingChanges)
        if (kind == changed) write_durably(large.host(kind) + ".new", bytes);
    for (CompanyFileKind kind : kPostingChanges)
      fs::rename(large.host(kind) + ".new", large.host(kind));
    int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
  }
}

// The report is as long as the one the invoice register print writes.
void BM_PrintFloor(benchmark::State& state) {
  LargeCompany& large = company();
  large.restore();
  if (large.run(keys_for(21)) != kKeysUsedUp) {
    state.SkipWithError("the print did not run");
    return;
  }
  std::string report(static_cast<size_t>(large.report_size()), 'x');
  std::string report_path = large.host(CompanyFileKind::kReport);
  for (auto _ : state) {
    for (CompanyFileKind kind : every_file()) benchmark::DoNotOptimize(read_host(large.host(kind)));
    int fd = ::open(report_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, report.data(), report.size()) != static_cast<ssize_t>(report.size()))
      throw std::runtime_error("cannot write the report");
    ::close(fd);
  }
}

BENCHMARK(BM_SignInOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_RoundTripOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PostLedger)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PostingFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PrintInvoiceRegister)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PrintFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

}  // namespace arbill::bench

BENCHMARK_MAIN();
