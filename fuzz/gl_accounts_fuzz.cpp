// The G/L account file: every record read as the posting reads it.
#include "files/cached_records.hpp"
#include "files/gl_account_file.hpp"

using namespace arbill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CachedRecords file;
  file.load(std::vector<uint8_t>(data, data + size), gl_account_layout::kRecordLength);
  for (int record = 1; record <= file.records(); ++record) {
    GlAccount account;
    if (read_gl_account(file, record, account) == 0) encode_gl_account(account);
  }
  return 0;
}
