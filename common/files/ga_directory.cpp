/*
 * Tests whether an account exists by direct lookup in a table with one bit per possible 16-bit
 * key. Parsing checks the account list's bounds against the image and sets a bit for each entry; a
 * lookup forms its key by the same doubling.
 */
#include "files/ga_directory.hpp"

#include "codec.hpp"
#include "dos_files.hpp"
#include "program.hpp"

namespace arbill {

namespace ga_image = ga_directory_layout;

namespace {
constexpr size_t kSixteenBitKeys = 65536;
}  // namespace

// The cast wraps the result to 0..65535, so it can index the table: account 20000 gives 40000,
// account -1 gives 65534.
int ga_account_key(int account_number) { return static_cast<uint16_t>(2 * account_number); }

int GaAccountList::parse(const std::vector<uint8_t>& image, const GaDirectoryBounds& bounds) {
  int first = bounds[ga_image::kAccountList];
  int end = bounds[ga_image::kAccountList + 1];
  std::vector<bool> keys(kSixteenBitKeys, false);
  if (end > first) {
    // The entries end where position end would start: with end = 10 the image needs 7 + 40 = 47
    // bytes.
    size_t past_last = static_cast<size_t>(ga_image::kHeaderLength) +
                       static_cast<size_t>(end) * static_cast<size_t>(ga_image::kEntrySize);
    if (first < 0 || past_last > image.size()) return error_code::kDamagedFile;
    for (int p = first; p < end; ++p) {
      const uint8_t* entry = image.data() + ga_image::kHeaderLength + ga_image::kEntrySize * p;
      keys[get_word(entry + ga_image::kKey)] = true;
    }
  }
  // Replaced only after the checks; an empty list succeeds and leaves no key set.
  keys_ = std::move(keys);
  return dos::kOk;
}

bool GaAccountList::holds(int account_number) const {
  size_t key = static_cast<size_t>(ga_account_key(account_number));
  return key < keys_.size() && keys_[key];
}

int read_ga_accounts(const std::string& dos_name, const GaDirectoryBounds& bounds,
                     GaAccountList& accounts) {
  std::vector<uint8_t> image;
  if (int error = dos::read_bytes(dos_name, image)) return error;
  return accounts.parse(image, bounds);
}

}  // namespace arbill
