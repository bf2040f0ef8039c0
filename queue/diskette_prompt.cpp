// Program diskettes: with two diskettes, data entry and posting share the
// first and maintenance has the second; with three (editions 03, 05, 06)
// every class has its own.
#include "config/system_config.hpp"
#include "queue_runner.hpp"
#include "system_values.hpp"

namespace arbill::queue {

namespace {

constexpr int kPromptColumn = 25;

struct DisketteNames {
  int diskettes;
  const char* names[3];  // by class 1, 2, 3
};
constexpr DisketteNames kDisketteNames[] = {
    {2, {"Data Entry and Posting", "Data Entry and Posting", "Maintenance"}},
    {3, {"Data Entry", "Posting", "Maintenance"}},
};

// A class outside 1 to 3 is named like class 1. Class 2 gives "Data Entry and Posting" with two
// diskettes and "Posting" with three; if kProgramDiskettes matches neither row, the name is empty.
std::string diskette_name(int program_class) {
  if (program_class < 1 || program_class > 3) program_class = 1;
  for (const auto& edition : kDisketteNames)
    if (edition.diskettes == kProgramDiskettes) return edition.names[program_class - 1];
  return "";
}

// Is the diskette whose configuration file says `number` the one needed?
bool right_diskette(int number, int needed_class) {
  if (number == needed_class) return true;
  // With two diskettes, class 2 is also met by diskette 1, which holds data entry and posting
  // together. With three, only the equal number above will do.
  return kProgramDiskettes == 2 && needed_class <= 2 && number == 1;
}

void show_prompt(Ui& ui, const Session& session, int installed_class, int needed_class) {
  ui.clear_from(4);
  std::string drive(1, static_cast<char>(session.sys(layout::sys::kProgramDrive)));
  ui.colour(Colour::kLabel);
  ui.centre_at(6, "To execute the next command in the queue,");
  ui.centre_at(8, "remove the " + diskette_name(installed_class) + " diskette from drive " + drive);
  ui.centre_at(10, "and insert the " + diskette_name(needed_class) + " diskette.");
  ui.print_at(15, kPromptColumn, "    Otherwise, press ");
  ui.print_at(ui.row(), ui.column(), ui.key_label(1) + " ", Colour::kInverse);
  ui.print_at(ui.row(), ui.column(), " ", Colour::kLabel);
  // Row 13 is printed after row 15 so that the cursor ends behind it, where the caller's field,
  // opened without a position, takes the answer.
  ui.print_at(13, kPromptColumn, "  When ready, press ");
  ui.print_at(ui.row(), ui.column(), ui.settings().key_name, Colour::kInverse);
  ui.print_at(ui.row(), ui.column(), " ", Colour::kLabel);
}

}  // namespace

bool needs_other_diskette(int installed_class, int needed_class) {
  if (needed_class == 0) return false;  // an entry started again after a terminal error
  // Compares diskettes rather than classes, so that two classes kept on the same diskette cause no
  // change.
  return diskette_of(installed_class) != diskette_of(needed_class);
}

bool ask_for_diskette(Program& program, int installed_class, int needed_class) {
  Session& session = program.session();
  Ui& ui = program.ui();
  for (;;) {
    show_prompt(ui, session, installed_class, needed_class);
    FieldResult answer = ui.field(field::kText, 1);
    if (answer.exit == exit_code::kAction1) return false;
    if (answer.exit != exit_code::kEmpty) continue;
    int number = 0;
    // Only an empty answer gets this far. A diskette number that cannot be read counts as a wrong
    // diskette: the operator sees the message and the prompt comes up again.
    if (read_installed_diskette(session.program_path(), number) == 0 &&
        right_diskette(number, needed_class))
      return true;
    ui.message("Incorrect Program Diskette Installed");
  }
}

}  // namespace arbill::queue
