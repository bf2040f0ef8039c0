/*
 * Delivers report characters to a file, a serial line, a command's input or the report file behind
 * one interface. report_device picks the device, and send opens it when it is not open yet, so
 * output does not depend on an earlier open call. The file, serial and pipe devices close
 * themselves when a write fails, which is what makes the next send start afresh. Errors travel as
 * return values, not exceptions.
 */
#include "report_devices.hpp"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "session.hpp"

namespace arbill {

namespace {

// Writes all of the characters; 0 or the error number.
int write_all(int fd, std::string_view characters) {
  // write may take fewer characters than asked: if 300 of 1000 go, the next round sends the other
  // 700. On an error the caller does not learn how many had gone.
  size_t done = 0;
  while (done < characters.size()) {
    ssize_t written = ::write(fd, characters.data() + done, characters.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes nothing would otherwise repeat for ever.
    if (written == 0) return EIO;
    done += static_cast<size_t>(written);
  }
  return 0;
}

// A rate not listed, such as 0 or 19200, gives 9600.
speed_t terminal_speed(int baud_rate) {
  switch (baud_rate) {
    case 75:
      return B75;
    case 110:
      return B110;
    case 150:
      return B150;
    case 300:
      return B300;
    case 600:
      return B600;
    case 1200:
      return B1200;
    case 1800:
      return B1800;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    default:
      return B9600;
  }
}

// A printer command that has gone away must not end the program with
// SIGPIPE: the signal is held back while writing and a pending one taken.
class HeldBrokenPipe {
 public:
  HeldBrokenPipe() {
    sigemptyset(&pipe_signal_);
    sigaddset(&pipe_signal_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // Noted before blocking, so the destructor can leave alone a SIGPIPE that was already waiting.
    // This also lets guards nest: when send fails and calls close, the inner guard leaves the
    // signal to the outer one.
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_signal_, &previous_);
  }
  ~HeldBrokenPipe() {
    // The signal has to be taken while it is still blocked; restoring the mask first would deliver
    // it.
    if (!was_pending_) {
      timespec no_wait{0, 0};
      while (sigtimedwait(&pipe_signal_, nullptr, &no_wait) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  HeldBrokenPipe(const HeldBrokenPipe&) = delete;
  HeldBrokenPipe& operator=(const HeldBrokenPipe&) = delete;

 private:
  sigset_t pipe_signal_;
  sigset_t previous_;
  bool was_pending_ = false;
};

}  // namespace

// ---- a file or a printer device ----

PrinterFileDevice::~PrinterFileDevice() { close(); }

int PrinterFileDevice::open_path() {
  if (fd_ >= 0) return 0;
  // O_NOCTTY keeps a serial line from becoming the controlling terminal, and O_CLOEXEC keeps the
  // descriptor from leaking into the next program at the hand-off.
  int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  fd_ = fd;
  return 0;
}

int PrinterFileDevice::send(std::string_view characters) {
  // The call is virtual, so a serial printer reopened here has its baud rate set again.
  if (int error = open_path()) return error;
  int error = write_all(fd_, characters);
  // A printer that failed is opened afresh for the next try.
  if (error) close();
  return error;
}

int PrinterFileDevice::close() {
  if (fd_ < 0) return 0;
  int result = ::close(fd_) == 0 ? 0 : errno;
  // Forgotten even when close fails, since a second close of the same number could hit a file
  // opened meanwhile.
  fd_ = -1;
  return result;
}

// ---- the serial printer ----

int SerialPrinterDevice::open_path() {
  bool was_open = fd_ >= 0;
  if (int error = PrinterFileDevice::open_path()) return error;
  // The speed is set on a fresh open; a plain file as target is not a tty and is left as it is.
  if (!was_open && ::isatty(fd_)) {
    termios settings{};
    if (::tcgetattr(fd_, &settings) == 0) {
      ::cfsetospeed(&settings, terminal_speed(baud_rate_));
      ::tcsetattr(fd_, TCSANOW, &settings);
    }
  }
  return 0;
}

int SerialPrinterDevice::status() {
  if (int error = open_path()) return error;
  // A write of length zero asks for an error without printing anything.
  if (::write(fd_, "", 0) < 0) {
    int error = errno;
    close();
    return error;
  }
  return 0;
}

// ---- a printer command ----

PrinterPipeDevice::~PrinterPipeDevice() { close(); }

int PrinterPipeDevice::send(std::string_view characters) {
  HeldBrokenPipe held;
  if (!pipe_) {
    // Skips the leading bar: "|lpr" runs "lpr".
    pipe_ = ::popen(command_.c_str() + 1, "w");
    // popen may fail without setting errno; EIO then keeps the failure from being returned as 0.
    if (!pipe_) return errno ? errno : EIO;
  }
  // Writes to the descriptor directly, past the stdio buffer, so a broken pipe shows up here and
  // not first at pclose.
  int error = write_all(::fileno(pipe_), characters);
  if (error) close();
  return error;
}

int PrinterPipeDevice::close() {
  if (!pipe_) return 0;
  HeldBrokenPipe held;
  // Waits for the command to end; a nonzero exit status or a failed wait becomes EIO.
  int status = ::pclose(pipe_);
  pipe_ = nullptr;
  return status == 0 ? 0 : EIO;
}

// ---- the report file ----

int ReportFileDevice::open() { return file_.is_open() ? dos::kOk : file_.open(dos_name_); }

int ReportFileDevice::send(std::string_view characters) {
  if (int error = open()) return error;
  return file_.write(characters);
}

int ReportFileDevice::close() { return file_.close(); }

// ---- choosing the device ----

std::unique_ptr<ReportDevice> printer_device(const std::string& setting) {
  if (!setting.empty() && setting[0] == '|') return std::make_unique<PrinterPipeDevice>(setting);
  return std::make_unique<PrinterFileDevice>(setting);
}

std::unique_ptr<ReportDevice> report_device(int destination, const Session& session) {
  const Installation& installation = dos::installation();
  switch (destination) {
    case 1:
    case 2:
      return printer_device(installation.printer_target(installation.printer_parallel));
    case 3:
      // The serial setting is used as a path; a leading bar has no special meaning here.
      return std::make_unique<SerialPrinterDevice>(
          installation.printer_target(installation.printer_serial),
          session.ses_word(layout::ses::kBaudRate));
    case 4:
      return std::make_unique<ReportFileDevice>(session.company_file(".RPT"));
    default:
      return nullptr;
  }
}

}  // namespace arbill
