// The G/L account file ".L": one 51-byte record per receivables G/L account;
// its record number comes from directory list 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "files/record_file.hpp"

namespace arbill {

namespace gl_account_layout {
constexpr int kRecordLength = 51;
constexpr int kNumber = 0;     // int16
constexpr int kFirstLine = 2;  // int16: first journal line of the account chain
constexpr int kLastLine = 4;   // int16: last journal line of the account chain
constexpr int kName = 6;       // text 27
constexpr int kNameWidth = 27;
constexpr int kInvoiceTotal = 33;   // mbf8: distributions of types 2 and 4 this period
constexpr int kReceiptsTotal = 41;  // mbf8: distributions of cash receipts this period
constexpr int kAccountWord = 49;    // int16, carried unchanged
}  // namespace gl_account_layout

using GlAccountRecord = std::array<uint8_t, gl_account_layout::kRecordLength>;

struct GlAccount {
  int number = 0;
  int first_line = 0;
  int last_line = 0;
  std::string name;  // trailing blanks removed
  double invoice_total = 0;
  double receipts_total = 0;
  int account_word = 0;
  GlAccountRecord record{};  // the bytes as read; the name is rewritten only when it changed
};

GlAccount decode_gl_account(const GlAccountRecord& record);
GlAccountRecord encode_gl_account(const GlAccount& account);

class CachedRecords;
// The account at record r of a G/L account file held whole in memory (the
// A/R general ledger reads the file once), read as from the file.
int read_gl_account(const CachedRecords& file, int record, GlAccount& account);

// The accounts by the record numbers of list 0.
// 0, or the damaged-file error for chain ends that are no records or totals
// that are no whole numbers of cents.
int check_record(const GlAccount& account);

using GlAccountFile = RecordFile<GlAccount, GlAccountRecord, decode_gl_account, encode_gl_account>;

}  // namespace arbill
