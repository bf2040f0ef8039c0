// Loading the company's directory image A-<code>.X into record 4 before
// the first command of a session; the table bytes are copied as they are.
#include <cstring>
#include <vector>

#include "codec.hpp"
#include "dos_files.hpp"
#include "files/directory.hpp"
#include "queue_runner.hpp"

namespace arbill::queue {

namespace {

// The number of table bytes the image holds; -1 for a damaged image.
int table_length(const std::vector<uint8_t>& bytes) {
  using namespace directory_image_layout;
  if (bytes.size() < static_cast<size_t>(kTable) ||
      std::memcmp(bytes.data(), kHeader, sizeof kHeader) != 0)
    return -1;
  int length = get_int16(bytes.data() + kLength);
  if (length < 0 || static_cast<size_t>(kTable + length) > bytes.size()) return -1;
  return length;
}

}  // namespace

void load_directory(Program& program) {
  Session& session = program.session();
  Ui& ui = program.ui();
  ui.wait_notice(ui.message_row());
  while (session.record_count() > layout::record::kSession) session.release_record();

  std::vector<uint8_t> bytes;
  must(dos::read_bytes(session.company_file(".X"), bytes));
  // Room for N entries and one more.
  int size = directory_layout::kEntrySize * (session.ses_word(layout::ses::kDirectoryCapacity) + 1);
  int length = table_length(bytes);
  if (length < 0 || length > size) terminal_error(error_code::kDamagedFile);
  // The record must stay clear of the record directory below it.
  if (session.record_address(layout::record::kSession) - size <= session.directory())
    terminal_error(error_code::kDamagedFile);

  int address = session.allocate_record(size);
  const uint8_t* table = bytes.data() + directory_image_layout::kTable;
  for (int i = 0; i < size; ++i) session.set_byte(address + i, i < length ? table[i] : 0);
  session.set_ses(layout::ses::kDirectoryLoaded, 1);
}

}  // namespace arbill::queue
