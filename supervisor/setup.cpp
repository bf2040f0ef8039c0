// arbill setup [--home DIR] [--data-dir DIR]: makes an installation without
// running it, as the first start makes the default one, and with --data-dir
// its drive C in a folder of the user's choice: the folder of company data
// that several workstations share. An installation that is there already is
// never written over.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "host_paths.hpp"
#include "installation.hpp"
#include "subcommands.hpp"
#include "supervisor.hpp"

namespace arbill::supervisor {

namespace {

constexpr int kDone = 0;
constexpr int kRefused = 1;
// The drive that holds the company data in the installation made.
constexpr char kDataDrive = 'C';

struct SetupArguments {
  std::string home;
  std::string data_directory;
};

// Each option once, with a value that is not empty.
bool parse_setup_arguments(int argc, char** argv, SetupArguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string* into = arg == "--home"       ? &arguments.home
                        : arg == "--data-dir" ? &arguments.data_directory
                                              : nullptr;
    if (!into || !into->empty() || i + 1 >= argc || argv[i + 1][0] == '\0') return false;
    *into = argv[++i];
  }
  return true;
}

int refuse(const std::string& why) {
  std::fprintf(stderr, "arbill setup: %s\n", why.c_str());
  return kRefused;
}

// Empty when the folder can be the installation's data drive: a directory
// that may be written, whose path arbill.conf reads back as it was written
// (a blank or a "#" in it would be read as the end of the path).
std::string data_folder_refusal(const std::string& folder, const std::string& home) {
  if (std::string why = not_a_directory(folder); !why.empty()) return "the data folder " + why;
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "the data folder " + folder + " cannot be written: " + std::strerror(errno);
  const DriveSpec* drive = nullptr;
  Installation installation;
  try {
    installation = parse_installation(default_installation_text(folder), home);
    drive = installation.drive(kDataDrive);
  } catch (const InstallationError&) {
  }
  if (!drive || drive->directory != folder)
    return "arbill.conf cannot name the data folder '" + folder +
           "': a blank, a '#' or a control character in its path ends it";
  return "";
}

}  // namespace

int setup_command(int argc, char** argv) {
  SetupArguments arguments;
  if (!parse_setup_arguments(argc, argv, arguments)) {
    print_usage("setup");
    return kRefused;
  }
  std::string home = absolute_path(arguments.home.empty() ? default_home() : arguments.home);
  std::string data = absolute_path(arguments.data_directory);
  if (!data.empty())
    if (std::string why = data_folder_refusal(data, home); !why.empty()) return refuse(why);
  std::string error;
  bool made = ensure_installation(home, data, error);
  if (!error.empty()) return refuse(error);
  if (!made)
    return refuse(home +
                  "/arbill.conf is there already; nothing written (edit it to change "
                  "the installation)");
  std::printf("made the installation %s, its company data in %s\n", home.c_str(),
              (data.empty() ? home + "/" + kDefaultDataDirectory : data).c_str());
  return kDone;
}

}  // namespace arbill::supervisor
