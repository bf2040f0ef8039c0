/*
 * Builds the on-disk files of a small ledger company for the tests, from a few fields held in
 * memory. The item list and the account list drive everything: the status text, the directory
 * image and the journal are derived from them when the files are written, so both must be filled
 * before that. The helpers at the end pair such a ledger with a posted receivables company whose
 * accounts match.
 */
#include "ga_company.hpp"

#include <cctype>

#include "dos_files.hpp"

namespace arbill::e2e {

namespace {

constexpr char kSeparator = 20;

// Low byte first; bits above the sixteenth are dropped, so a doubled account number must stay
// below 65536.
void put_word(std::vector<uint8_t>& bytes, int word) {
  bytes.push_back(static_cast<uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<uint8_t>((word >> 8) & 0xFF));
}

}  // namespace

std::string GaCompany::host_file(const std::string& extension) const {
  return "disks/" + std::string(1, static_cast<char>(std::tolower(drive))) + "/G-" + code +
         extension;
}

std::vector<std::string> GaCompany::status_lines() const {
  std::vector<std::string> lines = {" " + std::to_string(items.size())};
  lines.insert(lines.end(), items.begin(), items.end());
  // With two accounts the closing block is " 1" followed by seven lines of " 3".
  std::string after_accounts = " " + std::to_string(1 + accounts.size());
  lines.push_back(" 1");
  for (int k = 1; k < 8; ++k) lines.push_back(after_accounts);
  lines.insert(lines.end(), trailing.begin(), trailing.end());
  return lines;
}

std::vector<uint8_t> GaCompany::directory_image() const {
  // The header is the package's; the transfer only steps over it.
  std::vector<uint8_t> bytes = {0xFD, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
  put_word(bytes, 0);  // position 0 belongs to no list
  put_word(bytes, 0);
  int record = 1;
  for (int account : accounts) {
    // Accounts 1100 and 4000 give the pairs 2200, 1 and 8000, 2; record numbers follow list order.
    put_word(bytes, 2 * account);
    put_word(bytes, record++);
  }
  return bytes;
}

std::vector<uint8_t> GaCompany::journal() const {
  std::vector<uint8_t> bytes;
  // The seventh item sets the length, so a shorter item list throws here.
  int records = std::stoi(items.at(6));
  // The pattern repeats every 31 bytes, not every 17, so neighbouring records differ: they start
  // with 0xA0, 0xB1, 0xA3.
  for (int r = 0; r < records * 17; ++r) bytes.push_back(static_cast<uint8_t>(0xA0 + r % 31));
  return bytes;
}

void GaCompany::write(const TestInstallation& installation) const {
  installation.write_text(host_file(".S"), dos::crlf_text(status_lines()));
  installation.write_bytes(host_file(".X"), directory_image());
  std::vector<std::string> config = {"Acme Supplies Ledger" + std::string(1, kSeparator) +
                                     "LEDGER"};
  for (int n = 0; n < 19; ++n) {
    double value = n == 1 ? configured : n == 10 ? 2 : 0;
    config.push_back(" " + std::to_string(static_cast<int>(value)));
  }
  config.push_back("First text of the package");
  config.push_back("Second text of the package");
  installation.write_text(host_file(".CNF"), dos::crlf_text(config));
  installation.write_bytes(host_file(".J"), journal());
}

void add_small_posted_period(PostingCompany& company, GaCompany& ga) {
  company.config().numbers[config_number::kTransfer] = 1;
  company.add_account(1100, "Accounts Receivable");
  company.add_account(4000, "Sales").invoice_total = -1200;
  company.add_customer(101, "Baker Hardware");
  company.status().totals[period_total::kSales] = 1200;
  company.status().set_item(status_item::kJournalState, journal_state::kPosted);
  ga.accounts = {1100, 4000};
}

GaCompany write_small_posted_period(const TestInstallation& installation, PostingCompany& company,
                                    char ga_drive) {
  write_system_config(installation, 0);
  GaCompany ga;
  ga.drive = ga_drive;
  add_small_posted_period(company, ga);
  company.write();
  ga.write(installation);
  return ga;
}

}  // namespace arbill::e2e
