// Who holds a company. Beside the lock file A-<code>.LOK, whose existence is
// what a workstation sees, the holder keeps an flock on a hidden file of the
// data drive, .A-<code>.lock. The flock goes with the last process that holds
// it, however that process ends, so a lock file whose flock nobody holds was
// left by a session that has ended. The hidden file exists only while it is
// held (its holder removes it before letting go) or after a holder was
// killed; a taker checks that the file it locked is still the one of that
// name, so a remover and a taker never both think they hold it.
//
// In a session the supervisor keeps the flock: the program that takes it
// hands its file descriptor over (through the socket named by ARBILL_LOCKS),
// so it survives the hand-offs between programs, and the supervisor lets
// every company go, lock files and all, when its program ends or a signal
// ends the session.
#pragma once

#include <string>
#include <vector>

namespace arbill::lock_holder {

// The environment variable naming the supervisor's socket.
constexpr const char* kAgentVariable = "ARBILL_LOCKS";

// The hidden file whose flock says who holds the company: beside the lock
// file, ".A-ACME01.lock" for "A-ACME01.LOK".
std::string holder_file_for(const std::string& lock_file_host_path);

enum class Take {
  kHeld,   // this process holds it now
  kBusy,   // another live process holds it
  kError,  // the file cannot be opened or locked (errno in error)
};

// Takes the flock without waiting. On kHeld fd is the descriptor that holds
// it (close-on-exec).
Take take(const std::string& holder_path, int& fd, int& error);

// Removes the hidden file (when it is still the one fd locked) and closes
// fd, which lets the flock go.
void let_go(const std::string& holder_path, int fd);

// What the supervisor keeps for a session: the flock's descriptor, the
// hidden file and the lock file to remove when the session ends (empty on
// an installation without lock files).
struct Kept {
  int fd = -1;
  std::string holder_path;
  std::string lock_file_path;
};

// Program side. True when this process runs in a session whose supervisor
// keeps locks.
bool agent_present();
// Hands a held flock to the supervisor; false, with the reason, when it
// could not be handed over (the caller still holds fd).
bool hand_over(const Kept& kept, std::string& error);
// Asks the supervisor to let the company of holder_path go: it removes the
// lock file it was told of, then the hidden file, then lets the flock go;
// false when it keeps no such company.
bool give_back(const std::string& holder_path);

// Supervisor side: the socket the programs reach it through, and one
// request read from an accepted connection and answered.
int listen_for_programs(const std::string& socket_path, std::string& error);
void serve_request(int listening_fd, std::vector<Kept>& kept);
// Lets every kept company go: the lock file, then the hidden file, then the
// flock.
void let_go_all(std::vector<Kept>& kept);

}  // namespace arbill::lock_holder
