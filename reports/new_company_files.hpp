// The set of files a new company starts with.
#pragma once

#include <string>

namespace arbill::reports {

// Writes the new company's files on the drive, as one company write; the
// caller holds the company; kOk. Should it fail, nothing of it is written
// and the company is let go: a file of the company that is there already
// (made since the code was checked) returns kFileExists and stays as it is;
// any other error goes to the terminal-error path.
int write_new_company_files(char drive, const std::string& code);

}  // namespace arbill::reports
