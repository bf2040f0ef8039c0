// What the scenarios of create company and change company code share: more
// drives, a watch on the queue runner's starts and the files a drive holds.
#pragma once

#include <string>
#include <vector>

#include "company_fixture.hpp"

namespace arbill::e2e {

// Makes the directory of a drive the installation's conf names.
void make_drive(const TestInstallation& installation, char drive);

// Puts a program file 02QRN.EXE on program drive A that lists the files of
// the drive each time the queue runner starts, then starts the real one.
void watch_queue_runner_starts(const TestInstallation& installation, char drive);
// The listings, one per start of the queue runner, oldest first.
std::vector<std::vector<std::string>> queue_runner_listings(const TestInstallation& installation);

// The names of the regular files on a drive, sorted.
std::vector<std::string> files_on(const TestInstallation& installation, char drive);
bool contains(const std::vector<std::string>& names, const std::string& name);

// Keys that sign in to a data drive with a company code and no password.
std::string sign_in_to(char drive, const std::string& code);

// The column at which the message line's text starts (the blank before
// "Error:"); -1 when the row is empty.
int message_column(const Snap& snap);
// The column a message text starts at when shown on 80 columns.
int expected_message_column(const std::string& message);

// The first snap, from index from on, whose message line shows an error.
const Snap* next_message(const RunResult& run, size_t& from);

}  // namespace arbill::e2e
