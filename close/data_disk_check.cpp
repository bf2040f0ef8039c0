// The data-disk check before processing: the company configuration must be
// on the data drive, or the data disk is not in it.
#include "close/end_of_period.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"

namespace arbill::close {

Next check_data_disk(EndOfPeriod& state) {
  Session& session = state.program.session();
  int error = dos::exists(company_file_name(session.data_drive(), session.company_code(),
                                            CompanyFileKind::kConfiguration));
  if (error == dos::kFileNotFound) {
    state.program.ui().message(message::data_disk_missing(session.data_drive()));
    return Next::kStartScreen;
  }
  must(error);
  return Next::kGoOn;
}

}  // namespace arbill::close
