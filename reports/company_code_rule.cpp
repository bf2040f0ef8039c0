// What create company and change company code share: the write test of
// the data drive, the existence check, the confirmation and holding the
// new code.
#include "company_lock.hpp"
#include "dos_files.hpp"
#include "reports.hpp"
#include "system_values.hpp"

namespace arbill::reports {

namespace {

// A new company's files take four allocation units of a fixed disk.
constexpr int kClustersForANewCompany = 4;
// The grown test file: 100 records of 128 bytes, room for a new company
// on a diskette.
constexpr uint64_t kGrownTestFileBytes = 100 * 128;

// Makes and deletes the test file; the DOS error on the way. A file of the
// test file's name that is there is someone's and is left alone.
int write_test(char drive, WriteTest test) {
  return dos::write_test(std::string(1, drive) + ":XYZZYX.ABC",
                         test == WriteTest::kGrowFile ? kGrownTestFileBytes : 0);
}

void show_write_test_failure(Ui& ui, int error) {
  switch (error) {
    case dos::kDiskFull:
      ui.message("Disk Capacity Exceeded");
      break;
    case dos::kWriteProtected:
      ui.message("Data Disk Write Protected");
      break;
    default:
      ui.message("Data Disk Not Ready ");
      break;
  }
}

// A fixed disk is not written to: its free space tells whether a company fits.
bool fixed_disk_has_room(Ui& ui, char drive) {
  dos::FreeSpace space = dos::free_space(drive);
  if (space.sectors_per_unit == dos::FreeSpace::kInvalidDrive) {
    ui.message("Data Disk Not Ready");
    return false;
  }
  if (space.free_units < kClustersForANewCompany) {
    ui.message("Disk Capacity Exceeded");
    return false;
  }
  return true;
}

}  // namespace

bool data_drive_ready(Program& program, WriteTest test) {
  Session& session = program.session();
  Ui& ui = program.ui();
  char drive = session.data_drive();
  if (session.drive_kind(drive) == drive_kind::kFixedDisk)
    return test == WriteTest::kEmptyFile || fixed_disk_has_room(ui, drive);
  int error = write_test(drive, test);
  if (error == dos::kOk) return true;
  show_write_test_failure(ui, error);
  return false;
}

std::string company_exists_message(std::string_view code) {
  return "Company " + std::string(code) + " Already Exists";
}

bool company_already_exists(Program& program, const std::string& code,
                            std::span<const CompanyFileKind> files) {
  char drive = program.session().data_drive();
  for (CompanyFileKind kind : files) {
    dos::FindEntry found;
    if (dos::find(0, company_file_name(drive, code, kind), found) == dos::kOk) {
      program.ui().message(company_exists_message(code));
      return true;
    }
  }
  return false;
}

bool claimed_new_company(Program& program, const std::string& code,
                         std::span<const CompanyFileKind> files) {
  Session& session = program.session();
  char drive = session.data_drive();
  int error = dos::kOk;
  switch (claim_company(drive, code, lock_conditions_hold(session), Keeper::kSession, error)) {
    case Claim::kHeld:
      break;
    case Claim::kInUse:
    case Claim::kEndedSession:
      program.ui().message("Company " + code + " Is in Use Elsewhere");
      return false;
    case Claim::kFailed:
      terminal_error(error);
  }
  if (!company_already_exists(program, code, files)) return true;
  release_company_lock(drive, code);
  return false;
}

bool confirmed(Ui& ui, int row, int column) {
  constexpr std::string_view kQuestion = "OK? (Y/N) ";
  ui.locate_clear_line(row, column);
  ui.print_at(row, column, kQuestion, Colour::kLabel);
  ui.colour(Colour::kData);
  FieldResult answer =
      ui.field_default_at(row, column + static_cast<int>(kQuestion.size()), field::kYesNo, 1, "Y");
  ui.colour(Colour::kNormal);
  if (answer.exit != exit_code::kEntered && answer.exit != exit_code::kEmpty) return false;
  return answer.text != "N";
}

void use_end_key_only(Ui& ui) {
  ui.clear_key_map();
  ui.map_key(1, 1);
  ui.key_labels(label_set::kNone);
}

}  // namespace arbill::reports
