// arbill import of a bank's 10 000 receipts into the balance-forward company
// of 2 000 customers with an empty journal (bench/large_company.hpp), timed
// as the whole run of the tool, beside its floor: the journal records the
// receipts make and the status with them, each written once beside its
// file, made durable (fdatasync), renamed over it, and the folder made
// durable. bench/import.sh runs it and prints the row of
// docs/performance.md.
//
//   import/bf-2000/10000-receipts   arbill import --receipts FILE, whole
//   floor/bf-2000/10000-receipts    the floor
//
// ARBILL_BENCH_KEEP=DIR writes the company and the receipts under DIR and
// leaves them there, as they are before the import, for strace and valgrind
// runs by hand.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_files.hpp"
#include "dos_files.hpp"
#include "large_company.hpp"

namespace arbill::bench {

namespace fs = std::filesystem;

namespace {

constexpr int kReceipts = 10000;
// A journal filled to one record holds none: the receipts' 30 000 records
// fit below record 32 767.
constexpr int kEmptyJournal = 1;

// Each customer pays in turn, each on a day of January and by an amount
// of its own, to the cash account, with no description: three journal
// records a receipt.
std::string receipts_file() {
  std::string text = "date,customer,account,description,amount\n";
  char row[96];
  for (int k = 0; k < kReceipts; ++k) {
    std::snprintf(row, sizeof row, "2027-01-%02d,%d,%d,,%d.%02d\n", 1 + k % 28, 1 + k % 2000, kCash,
                  10 + k / 100, k % 100);
    text += row;
  }
  return text;
}

class ImportCompany {
 public:
  ImportCompany() {
    if (const char* keep = std::getenv("ARBILL_BENCH_KEEP")) {
      root_ = fs::absolute(keep).string() + "/import";
      keep_ = true;
      fs::remove_all(root_);
      fs::create_directories(root_);
    } else {
      std::string pattern = (fs::temp_directory_path() / "arbill-import-bench-XXXXXX").string();
      char* made = ::mkdtemp(pattern.data());
      if (!made) throw std::runtime_error("cannot make a temporary home");
      root_ = made;
    }
    write_large_company(root_, CompanyShape{2000, false, kEmptyJournal});
    receipts_ = root_ + "/receipts.csv";
    write_file(receipts_, receipts_file());
    before_ = snapshot();
    if (run().status != 0) throw std::runtime_error("the import of the receipts failed");
    journal_after_ = read_file(host(CompanyFileKind::kJournal));
    status_after_ = read_file(host(CompanyFileKind::kStatus));
    if (journal_after_.size() != 10u * 3 * kReceipts)
      throw std::runtime_error("the import made other records than three a receipt");
    restore();
  }
  ~ImportCompany() {
    if (keep_) return;
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  std::string data_dir() const { return root_ + "/disks/c"; }
  std::string host(CompanyFileKind kind) const {
    return data_dir() + "/" + dos::base_name(company_file(kind));
  }

  Outcome run() const {
    return spawn_and_wait({std::string(ARBILL_BIN_DIR) + "/arbill", "import", "--drive-dir",
                           data_dir(), "--code", kCompanyCode, "--receipts", receipts_});
  }

  // The company as it was before the import.
  void restore() const {
    for (const auto& entry : fs::directory_iterator(data_dir()))
      if (!before_.count(entry.path().filename().string())) fs::remove(entry.path());
    for (const auto& [name, bytes] : before_) write_file(data_dir() + "/" + name, bytes);
  }

  // One round of the floor: the journal and the status as the import
  // leaves them, written once.
  void floor_round() const {
    std::string journal = host(CompanyFileKind::kJournal);
    std::string status = host(CompanyFileKind::kStatus);
    write_whole(journal + ".new", journal_after_, true);
    write_whole(status + ".new", status_after_, true);
    fs::rename(journal + ".new", journal);
    fs::rename(status + ".new", status);
    sync_directory(data_dir());
  }

 private:
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(data_dir()))
      files[entry.path().filename().string()] = read_file(entry.path().string());
    return files;
  }

  std::string root_;
  bool keep_ = false;
  std::string receipts_;
  std::map<std::string, std::string> before_;
  std::string journal_after_, status_after_;
};

ImportCompany& company() {
  static ImportCompany made;
  return made;
}

void import_run(benchmark::State& state) {
  ImportCompany& books = company();
  for (auto _ : state) {
    state.PauseTiming();
    books.restore();
    state.ResumeTiming();
    if (books.run().status != 0) {
      state.SkipWithError("the import failed");
      return;
    }
  }
}

void import_floor(benchmark::State& state) {
  ImportCompany& books = company();
  for (auto _ : state) books.floor_round();
  books.restore();
}

}  // namespace

}  // namespace arbill::bench

int main(int argc, char** argv) {
  struct Run {
    const char* name;
    void (*run)(benchmark::State&);
  };
  for (const Run& each : {Run{"import/bf-2000/10000-receipts", arbill::bench::import_run},
                          Run{"floor/bf-2000/10000-receipts", arbill::bench::import_floor}})
    benchmark::RegisterBenchmark(each.name, each.run)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(0.5);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
