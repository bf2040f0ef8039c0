#include "key_index.hpp"

namespace arbill::posting {

namespace {
constexpr size_t kSixteenBitKeys = 65536;
}  // namespace

KeyIndex::KeyIndex(const Directory& directory, int list) : positions_(kSixteenBitKeys, 0) {
  // From the end of the list down, so that the first of equal keys stays.
  for (int p = directory.list_end(list) - 1; p >= directory.list_begin(list); --p)
    positions_[static_cast<uint16_t>(directory.key(p))] = p;
}

}  // namespace arbill::posting
