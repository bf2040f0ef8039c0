// The two disks of dividing customers: the source company read whole from
// the data drive, and the new disk, checked before anything goes to it and
// then written with the whole divided company or nothing of it.
#pragma once

#include <string>

#include "company.hpp"
#include "divide_copy.hpp"

namespace arbill::entry {

// The configuration, status, directory and preset lists as the command's
// start read them, and the data files read whole. A file that cannot be
// read is a terminal error; a company without an invoice index file reads
// as one with an empty index.
void read_divide_source(const Session& session, const Company& company, DivideSource& source);

// Why the disk in the drive cannot take the company: a file of the company
// code is there already (a company is never written over, on any kind of
// drive), or a scratch file cannot be made and removed. "" when it can.
std::string target_disk_refusal(char drive, const std::string& code);

// The message for a DOS error met on the new disk; a file of the company
// that is there already (80) says the company exists.
std::string target_disk_error(char drive, const std::string& code, int error);

// Writes the divided company on the drive, all at once: on a DOS error
// nothing of it is there and the error returns (80 when a file of it
// appeared on the disk since it was checked, which stays as it is). A
// printer configuration the disk holds already stays as it is.
int write_divided_company(char drive, const std::string& code, const DividedCompany& divided);

}  // namespace arbill::entry
