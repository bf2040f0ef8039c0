// The set of files a new company starts with.
#pragma once

#include <string>

namespace arbill::reports {

// Writes the company lock (when take_lock) and then the new company's files
// on the drive, as one company write; kOk. Should it fail, nothing of it
// is written and the lock is removed again: a file of the company that is
// there already (someone made it since the code was checked) returns
// kFileExists and stays as it is; any other error goes to the
// terminal-error path.
int write_new_company_files(char drive, const std::string& code, bool take_lock);

}  // namespace arbill::reports
