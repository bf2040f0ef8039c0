#include "lock_holder.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace arbill::lock_holder {

namespace {

constexpr char kHoldRequest = 'H';
constexpr char kGiveBackRequest = 'D';
constexpr const char* kAnswerDone = "OK";
constexpr const char* kAnswerRefused = "NO";
// Two paths and a word: a request is never near this.
constexpr size_t kLongestRequest = 16384;
// A program that connects and then says nothing does not hold the
// supervisor up for longer than this.
constexpr int kRequestSeconds = 2;
// A file removed and made again between open and lock, again and again,
// is not worth more tries than this.
constexpr int kTakeAttempts = 64;

bool same_file(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The socket's address. A path too long for an address is reached through
// its folder's descriptor; folder_fd is then open and the caller closes it.
bool socket_address(const std::string& path, sockaddr_un& address, int& folder_fd) {
  address = {};
  address.sun_family = AF_UNIX;
  folder_fd = -1;
  std::string name = path;
  if (name.size() >= sizeof address.sun_path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return false;
    folder_fd = ::open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) return false;
    name = "/proc/self/fd/" + std::to_string(folder_fd) + path.substr(slash);
    if (name.size() >= sizeof address.sun_path) {
      ::close(folder_fd);
      folder_fd = -1;
      return false;
    }
  }
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  return true;
}

// One request and its answer over a fresh connection to the supervisor.
bool ask_supervisor(const std::string& request, int passed_fd) {
  const char* socket_path = std::getenv(kAgentVariable);
  if (!socket_path || !*socket_path) return false;
  sockaddr_un address;
  int folder_fd = -1;
  if (!socket_address(socket_path, address, folder_fd)) return false;
  int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  bool connected =
      fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (folder_fd >= 0) ::close(folder_fd);
  if (!connected) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  iovec part{const_cast<char*>(request.data()), request.size()};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  if (passed_fd >= 0) {
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &passed_fd, sizeof(int));
  }
  bool answered = false;
  if (::sendmsg(fd, &message, MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char answer[8] = {};
    ssize_t got;
    while ((got = ::recv(fd, answer, sizeof answer - 1, 0)) < 0 && errno == EINTR) {
    }
    answered = got == 2 && std::strcmp(answer, kAnswerDone) == 0;
  }
  ::close(fd);
  return answered;
}

// The two lines after the request word.
void split_request(const std::string& text, std::string& first, std::string& second) {
  size_t line = text.find('\n', 2);
  first = text.substr(2, line == std::string::npos ? std::string::npos : line - 2);
  second = line == std::string::npos ? "" : text.substr(line + 1);
}

bool keep(std::vector<Kept>& kept, int fd, const std::string& holder_path,
          const std::string& lock_file_path) {
  // Only the descriptor of the very file of that name is worth keeping.
  struct stat held {
  }, named{};
  if (fd < 0 || holder_path.empty() || ::fstat(fd, &held) != 0 ||
      ::stat(holder_path.c_str(), &named) != 0 || !same_file(held, named))
    return false;
  kept.push_back({fd, holder_path, lock_file_path});
  return true;
}

bool give_back_kept(std::vector<Kept>& kept, const std::string& holder_path) {
  bool found = false;
  for (auto it = kept.begin(); it != kept.end();) {
    if (it->holder_path != holder_path) {
      ++it;
      continue;
    }
    if (!it->lock_file_path.empty()) ::unlink(it->lock_file_path.c_str());
    let_go(it->holder_path, it->fd);
    it = kept.erase(it);
    found = true;
  }
  return found;
}

}  // namespace

std::string holder_file_for(const std::string& lock_file_host_path) {
  size_t slash = lock_file_host_path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : lock_file_host_path.substr(0, slash + 1);
  std::string name = lock_file_host_path.substr(slash == std::string::npos ? 0 : slash + 1);
  size_t point = name.find_last_of('.');
  return folder + "." + name.substr(0, point) + ".lock";
}

Take take(const std::string& holder_path, int& fd, int& error) {
  fd = -1;
  for (int attempt = 0; attempt < kTakeAttempts; ++attempt) {
    // Never through a link, and never stuck opening a FIFO put there.
    int flags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int opened = ::open(holder_path.c_str(), O_RDWR | O_CREAT | flags, 0666);
    // A data folder this user may read but not write still shows who holds it.
    if (opened < 0 && (errno == EACCES || errno == EROFS))
      opened = ::open(holder_path.c_str(), O_RDONLY | flags);
    if (opened < 0) {
      error = errno;
      return Take::kError;
    }
    struct stat held {};
    bool regular = ::fstat(opened, &held) == 0 && S_ISREG(held.st_mode);
    if (!regular) {
      error = EINVAL;  // a directory or a device of that name
      ::close(opened);
      return Take::kError;
    }
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
      int failure = errno;
      ::close(opened);
      if (failure == EINTR) continue;
      if (failure == EWOULDBLOCK) return Take::kBusy;
      error = failure;
      return Take::kError;
    }
    struct stat named {};
    if (::stat(holder_path.c_str(), &named) == 0 && same_file(held, named)) {
      fd = opened;
      return Take::kHeld;
    }
    // Its holder removed it between our open and our lock: the file of
    // that name now, if any, is the one that counts.
    ::close(opened);
  }
  error = EAGAIN;
  return Take::kError;
}

void let_go(const std::string& holder_path, int fd) {
  if (fd < 0) return;
  struct stat held {
  }, named{};
  if (::fstat(fd, &held) == 0 && ::stat(holder_path.c_str(), &named) == 0 && same_file(held, named))
    ::unlink(holder_path.c_str());
  ::close(fd);
}

bool agent_present() {
  const char* socket_path = std::getenv(kAgentVariable);
  return socket_path && *socket_path;
}

bool hand_over(const Kept& kept, std::string& error) {
  std::string request =
      std::string(1, kHoldRequest) + "\n" + kept.holder_path + "\n" + kept.lock_file_path;
  if (ask_supervisor(request, kept.fd)) return true;
  error = "the supervisor did not take the company lock";
  return false;
}

bool give_back(const std::string& holder_path) {
  return ask_supervisor(std::string(1, kGiveBackRequest) + "\n" + holder_path, -1);
}

int listen_for_programs(const std::string& socket_path, std::string& error) {
  sockaddr_un address;
  int folder_fd = -1;
  if (!socket_address(socket_path, address, folder_fd)) {
    error = "cannot name the socket " + socket_path;
    return -1;
  }
  // A socket left by a supervisor that was killed; the home lock says it
  // was not a running one's.
  ::unlink(address.sun_path);
  int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  bool listening = fd >= 0 &&
                   ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                   ::listen(fd, 8) == 0;
  int failure = errno;
  if (folder_fd >= 0) ::close(folder_fd);
  if (!listening) {
    if (fd >= 0) ::close(fd);
    error = "cannot make the socket " + socket_path + ": " + std::strerror(failure);
    return -1;
  }
  return fd;
}

void serve_request(int listening_fd, std::vector<Kept>& kept) {
  int fd = ::accept4(listening_fd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  // Only this user's programs are answered.
  ucred peer{};
  socklen_t length = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::geteuid()) {
    ::close(fd);
    return;
  }
  timeval wait{kRequestSeconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  std::string text(kLongestRequest, '\0');
  iovec part{text.data(), text.size()};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  ssize_t got;
  while ((got = ::recvmsg(fd, &message, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) {
  }
  int passed = -1;
  for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header))
    if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS)
      std::memcpy(&passed, CMSG_DATA(header), sizeof(int));
  bool done = false;
  if (got >= 2 && !(message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) && text[1] == '\n') {
    text.resize(static_cast<size_t>(got));
    std::string holder_path, lock_file_path;
    split_request(text, holder_path, lock_file_path);
    if (text[0] == kHoldRequest) {
      done = keep(kept, passed, holder_path, lock_file_path);
      if (done) passed = -1;
    } else if (text[0] == kGiveBackRequest) {
      done = give_back_kept(kept, holder_path);
    }
  }
  if (passed >= 0) ::close(passed);
  const char* answer = done ? kAnswerDone : kAnswerRefused;
  ::send(fd, answer, std::strlen(answer), MSG_NOSIGNAL);
  ::close(fd);
}

void let_go_all(std::vector<Kept>& kept) {
  for (Kept& company : kept) {
    if (!company.lock_file_path.empty()) ::unlink(company.lock_file_path.c_str());
    let_go(company.holder_path, company.fd);
  }
  kept.clear();
}

}  // namespace arbill::lock_holder
