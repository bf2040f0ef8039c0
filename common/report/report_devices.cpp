/*
 * Carries a report's characters to a printer file, a serial line, a command's standard input, the
 * PDF program or the report file, and picks which of these from the destination number and the
 * installation's settings. The devices open themselves on the first send and report 0 or an error
 * number; a printer that fails a write is closed there and then, so a later send starts afresh.
 * The PDF device alone holds characters back: text becomes records, records gather in a buffer,
 * and the buffer goes to a child process that is started when the first batch leaves. That child
 * acts on the end of its input, so closing the device is what finishes the job and yields its
 * result.
 */
#include "report_devices.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "dates.hpp"
#include "ledger_export/ledger_text.hpp"
#include "session.hpp"

extern char** environ;

namespace arbill {

namespace {

// Writes all of the characters; 0 or the error number.
int write_all(int fd, std::string_view characters) {
  size_t done = 0;
  // A pipe or a tty may take only part: of 10,000 characters with 4,096 taken, the next turn sends
  // the remaining 5,904 from offset 4,096.
  while (done < characters.size()) {
    ssize_t written = ::write(fd, characters.data() + done, characters.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Without this a write that takes nothing would loop for ever.
    if (written == 0) return EIO;
    done += static_cast<size_t>(written);
  }
  return 0;
}

// termios takes its own speed constants, not the plain number. 9600 itself comes through the
// default, as does a rate not listed.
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
    // A SIGPIPE already pending belongs to someone else, so the destructor then leaves it in
    // place.
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_signal_, &previous_);
  }
  ~HeldBrokenPipe() {
    if (!was_pending_) {
      timespec no_wait{0, 0};
      // The signal must be taken while it is still blocked; restoring the mask first would deliver
      // it and end the program. The zero timeout makes this a poll that ends once none is pending.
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
  // O_APPEND keeps what earlier reports wrote, O_NOCTTY keeps a tty from becoming the controlling
  // terminal, and O_CLOEXEC keeps the descriptor out of the programs started here.
  int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  fd_ = fd;
  return 0;
}

int PrinterFileDevice::send(std::string_view characters) {
  if (int error = open_path()) return error;
  int error = write_all(fd_, characters);
  // A printer that failed is opened afresh for the next try.
  if (error) close();
  return error;
}

int PrinterFileDevice::close() {
  if (fd_ < 0) return 0;
  int result = ::close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  return result;
}

// ---- the serial printer ----

int SerialPrinterDevice::open_path() {
  // The speed is set just once for each opening, and again after a failed send has closed the
  // device.
  bool was_open = fd_ >= 0;
  if (int error = PrinterFileDevice::open_path()) return error;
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
    // The first character is the bar of the setting, so "|lp -s" runs "lp -s" in the shell.
    pipe_ = ::popen(command_.c_str() + 1, "w");
    if (!pipe_) return errno ? errno : EIO;
  }
  // Writing to the descriptor goes round the stream's buffer, so a failure shows at once and
  // nothing is left to flush at pclose.
  int error = write_all(::fileno(pipe_), characters);
  if (error) close();
  return error;
}

int PrinterPipeDevice::close() {
  if (!pipe_) return 0;
  HeldBrokenPipe held;
  int status = ::pclose(pipe_);
  pipe_ = nullptr;
  return status == 0 ? 0 : EIO;
}

// ---- the PDF printer ----

namespace {

// What waits for the PDF program goes down the pipe in pieces of about this
// size, not line by line.
constexpr size_t kPdfPipeWrite = 64 * 1024;
constexpr const char* kPdfProgram = "arbill-pdf";

// The folder the files are made in is there and may be written.
int folder_error(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return errno;
  return 0;
}

}  // namespace

PdfPrinterDevice::~PdfPrinterDevice() { close(); }

// The job record is built when the PDF program starts, so the pagination has to be given before
// the first batch goes out.
void PdfPrinterDevice::paginate_as(int lines_per_page, int line_end_option) {
  job_.lines_per_page = lines_per_page;
  job_.line_end_option = line_end_option;
}

int PdfPrinterDevice::send(std::string_view characters) {
  if (!folder_checked_) {
    // A folder error returns before the characters are kept, and the folder is looked at again on
    // the next send.
    if (int error = folder_error(job_.folder)) return error;
    folder_checked_ = true;
  }
  characters_.append(characters);
  // The limit is 65,536 bytes, text and records together: 60,000 in records and 5,000 of text stay
  // here, and 600 more send the whole lot.
  if (characters_.size() + records_.size() < kPdfPipeWrite) return 0;
  end_characters();
  return pass_on();
}

// Text has to be closed into a record before a mark or a write, or it would land after a form or
// label it precedes. Empty text makes no record.
void PdfPrinterDevice::end_characters() {
  if (characters_.empty()) return;
  records_ += print_stream::characters_record(characters_);
  characters_.clear();
}

void PdfPrinterDevice::begin_form(const print_stream::Form& form) {
  end_characters();
  records_ += print_stream::form_record(form);
}

void PdfPrinterDevice::begin_label() {
  end_characters();
  records_ += print_stream::label_record();
}

int PdfPrinterDevice::start_program() {
  int ends[2];
  // The child must not inherit the writing end, or it would never see the end of its input. The
  // copy made on its standard input loses the close-on-exec flag and so survives the start.
  if (::pipe2(ends, O_CLOEXEC) != 0) return errno;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  // The screen is the operator's: the program says how it went by its
  // exit status alone.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* arguments[] = {program_.data(), nullptr};
  pid_t child = -1;
  int error = ::posix_spawn(&child, program_.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (error != 0) {
    ::close(ends[1]);
    return error;
  }
  child_ = child;
  pipe_ = ends[1];
  // The waiting records were gathered before the program existed, so the job goes in front of
  // them. A restarted program gets its own job record the same way, and a failed start adds none.
  records_.insert(0, print_stream::job_record(job_));
  return 0;
}

int PdfPrinterDevice::pass_on() {
  // With nothing waiting no program is started, so closing an unused device does nothing.
  if (records_.empty()) return 0;
  HeldBrokenPipe held;
  if (pipe_ < 0)
    if (int error = start_program()) return error;
  int error = write_all(pipe_, records_);
  records_.clear();
  if (error) {
    // The program is gone: a later piece starts it again, as a printer
    // switched off and on again takes what comes after.
    ::close(pipe_);
    pipe_ = -1;
    wait_for_program();
  }
  return error;
}

int PdfPrinterDevice::wait_for_program() {
  if (child_ < 0) return 0;
  int status = 0;
  pid_t waited;
  do {
    waited = ::waitpid(child_, &status, 0);
  } while (waited < 0 && errno == EINTR);
  // A child can be waited for only once; after this a second call returns 0.
  child_ = -1;
  return waited >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : EIO;
}

// The order matters: the last text goes out, the pipe is closed, and only then is the program
// waited for, since it reads until the end of its input and waiting first would hang. A write
// error outranks the exit status.
int PdfPrinterDevice::close() {
  end_characters();
  int error = pass_on();
  if (pipe_ >= 0) {
    ::close(pipe_);
    pipe_ = -1;
  }
  int finished = wait_for_program();
  folder_checked_ = false;
  return error ? error : finished;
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

namespace {

// The PDF program lies beside the program that prints.
std::string pdf_program() {
  char path[PATH_MAX];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return kPdfProgram;
  std::string program(path, static_cast<size_t>(length));
  // readlink adds no terminating zero, hence the length above. "/opt/bin/report" gives
  // "/opt/bin/arbill-pdf".
  return program.substr(0, program.find_last_of('/') + 1) + kPdfProgram;
}

// The files of a report are named for the company, the command and the
// as-of date of the session.
std::unique_ptr<ReportDevice> pdf_printer(const std::string& folder, const Session& session) {
  const Installation& installation = dos::installation();
  print_stream::Job job;
  job.folder = installation.printer_target(folder);
  job.company = session.company_code();
  // Trailing blanks go: "AB  " is cut from position 2. For a code of blanks alone the search gives
  // npos, which plus 1 is 0, and the whole is erased.
  job.company.erase(job.company.find_last_not_of(' ') + 1);
  job.command = session.current_command().command;
  if (auto date = date_number(session.ses_text(layout::ses::kAsOfDate, 8)))
    job.date = ledger_export::date_text(*date).value_or("");
  job.paper = installation.pdf_paper;
  job.labels = installation.pdf_labels;
  return std::make_unique<PdfPrinterDevice>(std::move(job), pdf_program());
}

bool is_pdf_printer(const std::string& setting) { return setting.starts_with(kPdfPrinterPrefix); }

}  // namespace

std::unique_ptr<ReportDevice> report_device(int destination, const Session& session) {
  const Installation& installation = dos::installation();
  const std::string& printer =
      destination == 3 ? installation.printer_serial : installation.printer_parallel;
  // The range check is needed because the parallel setting is also picked for destinations such as
  // 4, which must not turn into the PDF printer.
  if ((destination >= 1 && destination <= 3) && is_pdf_printer(printer))
    return pdf_printer(printer.substr(kPdfPrinterPrefix.size()), session);
  switch (destination) {
    case 1:
    case 2:
      return printer_device(installation.printer_target(installation.printer_parallel));
    case 3:
      // The serial setting is always taken as a path; a leading bar has no meaning here.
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
