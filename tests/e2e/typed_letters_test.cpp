// Letters beyond ASCII typed into a text field: the key script is UTF-8 as
// the terminal's input is, and each letter the PC's code page holds is
// stored as its code page 437 byte (é 130, ü 129, ß 225), shown again as
// the letter it is; one the code page does not hold rings the bell and is
// not taken. "Café über" was once stored as "Caf ber".
#include <gtest/gtest.h>

#include "edit_support.hpp"

namespace arbill::e2e {
namespace {

TEST(TypedLetters, TheCodePageLettersAreStoredAndOthersRing) {
  TestInstallation installation(menu_conf());
  make_company(installation);
  TypedCustomer customer;
  customer.number = 30;
  customer.name = "Café über";
  customer.address1 = "Straße 5 €";  // the euro sign is no letter of the code page
  customer.address2 = "Año £12";
  customer.billing = "A";
  std::string keys = edit_accounts_keys() + "4{ENTER}" + add_customer_keys(customer) +
                     "30{ENTER}{SNAP}{F1}{F1}{F1}";
  RunResult run = installation.run(keys);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_FALSE(run.snaps.empty());

  std::string customers = company_files(installation).at("A-ACME01.CL");
  EXPECT_NE(customers.find("Caf\x82 \x81" "ber"), std::string::npos);
  EXPECT_NE(customers.find("Stra\xE1" "e 5 "), std::string::npos);
  EXPECT_NE(customers.find("A\xA4o \x9C" "12"), std::string::npos);
  EXPECT_EQ(customers.find("\xE2\x82\xAC"), std::string::npos) << "no UTF-8 bytes are stored";

  // The customer shown again: the letters as typed, the euro sign never
  // taken (its bell rang while the address was typed).
  const Snap& shown = run.snaps.front();
  EXPECT_NE(shown.text().find("Café über"), std::string::npos) << shown.text();
  EXPECT_NE(shown.text().find("Straße 5"), std::string::npos) << shown.text();
  EXPECT_EQ(shown.text().find("€"), std::string::npos) << shown.text();
  EXPECT_NE(shown.text().find("Año £12"), std::string::npos) << shown.text();
  EXPECT_EQ(shown.beeps(), 1) << shown.text();
}

}  // namespace
}  // namespace arbill::e2e
