// The position of every key of one directory list, looked up in one step.
// The posting commands look up a customer or an account for every journal
// entry; a search of the list each time would make the posting grow with
// the square of the company.
#pragma once

#include <cstdint>
#include <vector>

#include "files/directory.hpp"

namespace arbill::posting {

class KeyIndex {
 public:
  KeyIndex(const Directory& directory, int list);
  // The position of key in the list, 0 when the list does not hold it. Keys
  // compare as 16-bit integers, and the first position holding a key wins,
  // as in a search of the list from its start.
  int position(int key) const { return positions_[static_cast<uint16_t>(key)]; }

 private:
  std::vector<int> positions_;
};

}  // namespace arbill::posting
