// The journal file walked as the posting walks it: every entry from record 1
// to the last record in use (the input's first two bytes), then the chain
// from each entry that links one.
#include "codec.hpp"
#include "files/chains.hpp"
#include "files/journal_file.hpp"
#include "program.hpp"

using namespace arbill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  int last = get_int16(data);
  JournalFile journal;
  journal.load(std::vector<uint8_t>(data + 2, data + size));
  std::vector<int> heads;
  for (int record = 1; record <= last && record <= journal.records();) {
    JournalItem item;
    if (journal.read_item(record, item, last) != 0 || item.span < 1) break;
    if (item.type == entry_type::kGeneralJournal) {
      JournalTexts texts;
      journal.read_texts(item.line, texts, last);
    }
    heads.push_back(record);
    record += item.span;
  }
  for (int head : heads)
    for (ChainKind kind : {ChainKind::kCustomer, ChainKind::kAccount}) {
      try {
        walk_chain(journal, kind, head, last);
        period_activity(journal, head, last);
      } catch (const TerminalError&) {
        // A damaged chain ends the command this way, as it should.
      }
    }
  return 0;
}
