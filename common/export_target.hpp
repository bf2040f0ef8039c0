// Where an export may write the file the operator names. An export makes a
// new file, or writes over a file an export wrote before once the operator
// agrees; it never writes over anything else, and never under a name the
// system's own files take (any company's files, the lock and report files,
// the end-of-period work files, the program disk's files), even where no
// such file is there yet. A file is known as an export's by its first
// line: the header row of one of the CSV lists or of the receivables
// spreadsheets, or the heading comment of the ledger journal.
#pragma once

#include <string>
#include <string_view>

namespace arbill::export_target {

enum class Target {
  kNew,            // nothing of that name: written
  kEarlierExport,  // an export's own file: written over once the operator agrees
  kSystemName,     // a name of the system's own files: never written
  kOtherFile,      // a file an export did not write: never written
};

// The file name part alone ("A-ACME01.CL"), in any case.
bool is_system_file_name(std::string_view file_name);

// The first bytes of a file (a few hundred will do): is its first line
// that of an export?
bool written_by_an_export(std::string_view first_bytes);

// How many first bytes written_by_an_export needs.
constexpr size_t kMarkBytes = 512;

// The verdict on a name; first_bytes matters only when the file exists.
Target judge(std::string_view file_name, bool exists, std::string_view first_bytes);

// The reason a refused target is not written, as the message line says it
// before the file's name: "Company or Program File Name".
const char* refusal_message(Target target);

}  // namespace arbill::export_target
