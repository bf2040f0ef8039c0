// The work files on the processing drive. Each is written whole and made
// durable before the next one, so that the switch to the new period copies
// only complete files; a drive that fills up leaves none of them behind.
#include "close/end_of_period.hpp"
#include "dos_files.hpp"

namespace arbill::close {

namespace {

struct WorkFileName {
  Stage stage;
  const char* prefix;
  const char* extension;
};
constexpr WorkFileName kWorkFiles[] = {
    {Stage::kAccounts, "A-", ".LT"},
    {Stage::kCharges, "A-", ".RLT"},
    {Stage::kJournal, "AR", ".J"},
    {Stage::kCustomers, "AR", ".CL"},
};

const std::vector<uint8_t>& contents_of(const NewPeriod& period, Stage stage) {
  switch (stage) {
    case Stage::kAccounts:
      return period.accounts;
    case Stage::kCharges:
      return period.charges;
    case Stage::kJournal:
      return period.journal;
    case Stage::kCustomers:
      break;
  }
  return period.customers;
}

}  // namespace

std::string work_file(char drive, const std::string& code, Stage stage) {
  const WorkFileName& name = kWorkFiles[static_cast<int>(stage) - 1];
  return std::string(1, drive) + ":" + name.prefix + code + name.extension;
}

WorkFilesWritten write_work_files(char drive, const std::string& code, const NewPeriod& period) {
  WorkFilesWritten written;
  for (const WorkFileName& name : kWorkFiles) {
    written.stages_reached = static_cast<int>(name.stage);
    written.error =
        dos::write_bytes(work_file(drive, code, name.stage), contents_of(period, name.stage));
    if (written.error != dos::kOk) return written;
  }
  return written;
}

bool delete_work_files(char drive, const std::string& code, int stages_reached) {
  for (int stage = stages_reached; stage >= 1; --stage) {
    int error = dos::remove(work_file(drive, code, static_cast<Stage>(stage)));
    if (error != dos::kOk && error != dos::kFileNotFound) return false;
  }
  return true;
}

}  // namespace arbill::close
