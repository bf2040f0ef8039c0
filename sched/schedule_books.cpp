// The items of the three lists, decoded from the bytes of their data files
// as the directory names them: a G/L account or a repetitive charge is one
// record, a customer the pair at its record and the next.
#include <algorithm>

#include "schedules.hpp"

namespace arbill::sched {

namespace {

// The bytes of records first .. first + count - 1, or nullptr when the file
// does not hold them all.
const uint8_t* records_at(const std::vector<uint8_t>& file, int record_length, int first,
                          int count) {
  if (first < 1) return nullptr;
  size_t end = (static_cast<size_t>(first) - 1 + static_cast<size_t>(count)) *
               static_cast<size_t>(record_length);
  if (end > file.size()) return nullptr;
  return file.data() + (static_cast<size_t>(first) - 1) * static_cast<size_t>(record_length);
}

template <typename Item, typename Bytes, Item (*decode)(const Bytes&)>
bool decode_records(const Directory& directory, int list, const std::vector<uint8_t>& file,
                    std::vector<Item>& items) {
  constexpr int kLength = static_cast<int>(std::tuple_size_v<Bytes>);
  for (int p = directory.list_begin(list); p < directory.list_end(list); ++p) {
    const uint8_t* bytes = records_at(file, kLength, directory.record(p), 1);
    if (!bytes) return false;
    Bytes record{};
    std::copy_n(bytes, kLength, record.begin());
    Item item = decode(record);
    if (check_record(item) != dos::kOk) return false;
    items.push_back(std::move(item));
  }
  return true;
}

bool decode_customers(const Directory& directory, const std::vector<uint8_t>& file,
                      std::vector<Customer>& customers) {
  constexpr int kLength = customer_layout::kRecordLength;
  for (int p = directory.list_begin(directory_list::kCustomers);
       p < directory.list_end(directory_list::kCustomers); ++p) {
    const uint8_t* bytes = records_at(file, kLength, directory.record(p), 2);
    if (!bytes) return false;
    CustomerRecords pair;
    std::copy_n(bytes, kLength, pair.first.begin());
    std::copy_n(bytes + kLength, kLength, pair.second.begin());
    if (check_customer_records(pair) != dos::kOk) return false;
    customers.push_back(decode_customer(pair));
  }
  return true;
}

}  // namespace

bool decode_lists(const Directory& directory, const ListFiles& files, ScheduleBooks& books) {
  books.accounts.clear();
  books.charges.clear();
  books.customers.clear();
  return decode_records<GlAccount, GlAccountRecord, decode_gl_account>(
             directory, directory_list::kGlAccounts, files.accounts, books.accounts) &&
         decode_records<RepetitiveCharge, RepetitiveChargeRecord, decode_repetitive_charge>(
             directory, directory_list::kRepetitiveCharges, files.charges, books.charges) &&
         decode_customers(directory, files.customers, books.customers);
}

}  // namespace arbill::sched
