// The set of files a new company starts with.
#pragma once

#include <string>

namespace arbill::reports {

// Writes the company lock (when take_lock) and then the new company's files
// on the drive, as one company write. Should it fail, no file of the
// company is there, the lock is removed again and the error goes to the
// terminal-error path.
void write_new_company_files(char drive, const std::string& code, bool take_lock);

}  // namespace arbill::reports
