// The supervisor's watch over the programs it starts and the companies their
// session holds.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "lock_holder.hpp"

namespace arbill::supervisor {

class SessionWatch {
 public:
  SessionWatch() = default;
  SessionWatch(const SessionWatch&) = delete;
  SessionWatch& operator=(const SessionWatch&) = delete;
  // Lets go of every company still kept and removes the socket.
  ~SessionWatch();

  // Catches the signals that end a session and opens the socket the
  // programs hand their locks to; false with the reason.
  bool start(const std::string& socket_path, std::string& error);
  // Starts the program and waits for it to end, keeping the companies its
  // session hands over meanwhile; they are let go once it has ended. The
  // program's exit status, or 128 + the signal that ended the session.
  int run(const std::string& host_path, const std::string& arguments);
  // The signal that ended the session; 0 when none did.
  int ending_signal() const { return ending_signal_; }

 private:
  pid_t start_child(const std::string& host_path, const std::string& arguments);
  int end_child(pid_t child);

  int listening_ = -1;
  std::string socket_path_;
  std::vector<lock_holder::Kept> kept_;
  int ending_signal_ = 0;
};

}  // namespace arbill::supervisor
