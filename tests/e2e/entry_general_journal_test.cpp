// The general journal end to end: entries typed field by field, the screens
// they show, the refusals of the header, lines and explanations, and the
// journal records and status items each saved entry leaves.
#include <gtest/gtest.h>

#include "codec.hpp"
#include "company_fixture.hpp"
#include "dos_files.hpp"
#include "entry_company.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "files/gl_account_file.hpp"
#include "files/status_file.hpp"
#include "installation.hpp"
#include "posting_company.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

// The two records of a line group that the invoice and receipt records do
// not share: the line header and the link record. A line's customer record
// and account record have the layouts of the reference and distribution
// records.
Record10 line_header(double date, double entry_number, int lines_to_end) {
  // Byte 0 is 1, bytes 1-4 hold the date as a yymmdd number (870315 is 15 March 1987), bytes 5-8
  // the entry number and byte 9 the lines left, this one included: a two-line entry has 2, then 1.
  Record10 record{};
  record[0] = 1;
  put_mbf4(record.data() + 1, date);
  put_mbf4(record.data() + 5, entry_number);
  record[9] = static_cast<uint8_t>(lines_to_end);
  return record;
}

Record10 line_link(int statement_record, int explanation_record, int text_records, bool customer) {
  // Bytes 0-3 stay zero. The two record numbers count from 1 within the journal, and 0 means that
  // the entry has no such text. The count in byte 8 covers statement and explanation together, and
  // the lines of an entry carry the same three values.
  Record10 record{};
  put_int16(record.data() + 4, statement_record);
  put_int16(record.data() + 6, explanation_record);
  record[8] = static_cast<uint8_t>(text_records);
  record[9] = customer ? 1 : 0;
  return record;
}

// This byte follows each explanation line, the last one too, so "Line one" and "Line two" are
// stored as 18 characters.
constexpr char kSeparator = 20;

class EntryGeneralJournal : public ::testing::Test {
 protected:
  EntryGeneralJournal() : installation(menu_conf()) {
    // Customer 503 exists to be refused: CustomerAndInvoiceOfALine expects "Too Many Transactions
    // for Customer" for it.
    company.customers.push_back({503, "Busy Account", 600});
  }
  // Writes the company and starts command 13, so the keys passed in begin at the month of the
  // entry header. Changes to company must be made before the call. Tests that need more done to
  // the disk between the two steps, or another queue, call installation.run() themselves.
  RunResult run(const std::string& keys, bool snap_handoffs = false) {
    write_entry_company(installation, 'C', company);
    return installation.run(entry_keys(company, "13") + keys, snap_handoffs);
  }
  // journal() and status() read the files as they are at the moment of the call, so they belong
  // after the run.
  std::vector<uint8_t> journal() { return company_file(installation, 'C', company, ".J"); }
  CompanyStatus status() { return company_status(installation, 'C', company); }

  TestInstallation installation;
  EntryCompany company;
};

// The date of every entry below.
const std::string kDate = "3{ENTER}15{ENTER}87{ENTER}";

TEST_F(EntryGeneralJournal, EntriesAreAppendedAsLineGroupsAndTexts) {
  // Each step pairs keys with the message expected after them, and after[i] below is the screen
  // that steps[i] left. An empty message does not claim a blank message row: the first step
  // presses nothing and its screen shows the F1 and F2 keys there.
  std::vector<EntryStep> steps = {
      {"", ""},
      {kDate, ""},
      {"1100{ENTER}", ""},
      {"501{ENTER}", ""},
      {"r/c501{ENTER}", ""},
      {"5.00{ENTER}", ""},
      {"4000{ENTER}500-{ENTER}{ENTER}", ""},
      {"Credit memo{ENTER}", ""},
      {"Line one{ENTER}Line two{ENTER}{ENTER}", ""},
      {"Y{ENTER}", ""},
      // the next entry: same date, the next number, at its first line
      {"1000{ENTER}1234{ENTER}4100{ENTER}-12.34{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps) + "{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  // The last screen is tested for null here because the pointers are dereferenced from here on.
  ASSERT_TRUE(after.back());

  const Snap& first = *after[0];
  EXPECT_EQ(first.row(0), placed({{24, "A/R - General Journal: (C) ACME01 "}, {72, " 1.13 "}}))
      << first.text();
  EXPECT_EQ(first.row(2), placed({{10, "Month:"}, {27, "Day:"}, {42, "Year:"}, {58, "JE#:1"}}));
  EXPECT_EQ(first.row(23), placed({{42, "TOTAL $           .00"}}));
  EXPECT_EQ(message_of(first), "F1: END                F2: FLUSH");
  EXPECT_EQ(after[1]->row(2),
            placed({{10, "Month:03"}, {27, "Day:15"}, {42, "Year:87"}, {58, "JE#:1"}}));
  EXPECT_EQ(after[1]->row(8), placed({{10, "Enter account number:"}})) << after[1]->text();
  EXPECT_EQ(after[2]->row(6), placed({{10, "1100"}, {16, "Accounts Receivable"}}));
  EXPECT_EQ(after[2]->row(9), placed({{10, "Enter Customer Number."}})) << after[2]->text();
  EXPECT_EQ(message_of(*after[2]), "") << "the keys are off once a line has its account";
  EXPECT_EQ(after[3]->row(7), placed({{16, "501-Smith Hardware"}}));
  EXPECT_EQ(after[3]->row(8), placed({{18, "Invoice Number==>"}})) << after[3]->text();
  EXPECT_EQ(after[4]->row(8), placed({{18, "Invoice Number==>R/C501"}}));
  EXPECT_EQ(after[5]->row(6),
            placed({{10, "1100"}, {16, "Accounts Receivable"}, {48, "$          5.00"}}))
      << "the amount ends at column 63\n"
      << after[5]->text();
  // The customer line fills rows 6 to 8, one each for account, customer and invoice. The next line
  // would start at row 9, and the account prompt stands two rows below that.
  EXPECT_EQ(after[5]->row(11), placed({{10, "Enter account number:"}}));
  EXPECT_EQ(after[5]->row(23), placed({{42, "TOTAL $          5.00"}}));
  // Amounts typed without a point are cents, so "500-" is 5.00 negative and balances the "5.00" of
  // the first line. The minus may be typed before or after the digits; the second entry uses
  // "-12.34".
  EXPECT_EQ(after[6]->row(9), placed({{10, "4000"}, {16, "Sales"}, {48, "$          5.00-"}}));
  EXPECT_EQ(after[6]->row(4), placed({{10, "Statement Explanation:"}})) << after[6]->text();
  EXPECT_EQ(after[6]->row(11), placed({{10, "Enter statement explanation."}}));
  EXPECT_EQ(after[7]->row(4), placed({{10, "Statement Explanation: Credit memo"}}));
  EXPECT_EQ(after[7]->row(11), placed({{10, "Enter journal explanation:"}}));
  EXPECT_EQ(after[8]->row(12), placed({{10, "Line one"}}));
  EXPECT_EQ(after[8]->row(13), placed({{10, "Line two"}}));
  EXPECT_EQ(after[8]->row(14), placed({{10, "OK? (Y/N)"}})) << after[8]->text();
  const Snap& next = *after[9];
  EXPECT_EQ(next.row(2), placed({{10, "Month:03"}, {27, "Day:15"}, {42, "Year:87"}, {58, "JE#:2"}}))
      << next.text();
  EXPECT_EQ(next.row(4), "");
  EXPECT_EQ(next.row(6), "");
  EXPECT_EQ(next.row(8), placed({{10, "Enter account number:"}}));
  EXPECT_EQ(message_of(next), "F1: END                F2: FLUSH");

  std::string explanation = std::string("Line one") + kSeparator + "Line two" + kSeparator;
  // The first entry takes 11 records: four for the customer line, three for the other line, which
  // has no reference record, and two for each text. Its lines both point at statement record 8 and
  // explanation record 10. The second entry has no texts and adds six records, which gives the 17
  // checked in the status file.
  EXPECT_EQ(journal(),
            bytes_of({line_header(870315, 1, 2), line_link(8, 10, 4, true),
                      reference_record(501, "R/C501"), distribution_record(1100, 500),
                      line_header(870315, 1, 1), line_link(8, 10, 4, false),
                      distribution_record(4000, -500), text_record("Credit mem"), text_record("o"),
                      text_record(explanation.substr(0, 10)), text_record(explanation.substr(10)),
                      line_header(870315, 2, 2), line_link(0, 0, 0, false),
                      distribution_record(1000, 1234), line_header(870315, 2, 1),
                      line_link(0, 0, 0, false), distribution_record(4100, -1234)}));
  CompanyStatus saved = status();
  EXPECT_EQ(saved.item(status_item::kLastJournalEntryNumber), 2);
  EXPECT_EQ(saved.item(status_item::kEntryCount), 2);
  EXPECT_EQ(saved.item(status_item::kEntryCount2), 2);
  EXPECT_EQ(saved.item(status_item::kLastJournalRecord), 17);
  EXPECT_EQ(saved.item(status_item::kJournalRecordsInUse), 17);
  EXPECT_EQ(saved.item(status_item::kJournalState), journal_state::kEntriesAppended);
}

TEST_F(EntryGeneralJournal, HeaderChecksTakeCalendarDatesOnly) {
  std::vector<EntryStep> steps = {
      {"13{ENTER}", "Invalid Month"},
      {"{ENTER}", "Invalid Month"},
      {"1{ENTER}32{ENTER}", "Invalid Day"},
      {"31{ENTER}27{ENTER}", ""},
      // back through the entry number, year and day to the month: a month
      // without day 31 asks the day again
      {"{BS}{BS}{BS}{BS}2{ENTER}", "Invalid Day"},
      {"30{ENTER}", "Invalid Day"},
      {"29{ENTER}", "Invalid Date"},  // 2027 is no leap year: the year is asked
      {"{ENTER}", "Invalid Date"},  // the year kept is asked again
      {"00{ENTER}", ""},  // 2000 is one
      {"{BS}{BS}87{ENTER}", "Invalid Date"},
      {"88{ENTER}", ""},
      {"{BS}0{ENTER}", "Invalid Journal Entry Number"},
      // from the month, back-space draws the screen again and goes on at
      // the first line, every header field being filled
      {"{BS}{BS}{BS}{BS}", ""},
      {"{BS}{BS}{BS}{BS}4{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps));
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  // Builds the whole header row, so a field that lost its value or moved fails the comparison as
  // well as a wrong one.
  auto header = [](const std::string& month, const std::string& day, const std::string& year) {
    return placed(
        {{10, "Month:" + month}, {27, "Day:" + day}, {42, "Year:" + year}, {58, "JE#:1"}});
  };
  // These are the steps that leave the header complete; each must arrive at the account prompt of
  // the first line. The other steps end in a refusal.
  const Snap* const prompt_after[] = {after[3], after[8], after[10], after[12], after[13]};
  for (const Snap* snap : prompt_after)
    EXPECT_EQ(snap->row(8), placed({{10, "Enter account number:"}})) << snap->text();
  EXPECT_EQ(after[3]->row(2), header("01", "31", "27"));
  // Day 29 passes the check of the day, since February can have it, and fails only together with
  // year 27. Day 30 was refused before the year came into it.
  EXPECT_EQ(after[6]->row(2), header("02", "29", "27"));
  EXPECT_EQ(after[8]->row(2), header("02", "29", "00"));
  EXPECT_EQ(after[10]->row(2), header("02", "29", "88"));
  // Changing the month alone is enough here: April has a day 29, so the kept day, year and entry
  // number stand and no other field is asked again.
  EXPECT_EQ(after[13]->row(2), header("04", "29", "88")) << after[13]->text();
}

TEST_F(EntryGeneralJournal, TheEntryNumberWrapsAndRestartsTheEntry) {
  // The next number is worked out from this stored one when the command starts, so it has to be
  // set before run() writes the company.
  company.last_journal_entry_number = 99999;
  // Five back-spaces lead from the third line's account to the entry number: over the amount and
  // the account of the second line, then those of the first, then out to the header. That is why
  // "500" in the fourth step lands in the entry number.
  std::vector<EntryStep> steps = {
      {kDate + "1000{ENTER}100{ENTER}4000{ENTER}-100{ENTER}", ""},
      // back from the third line's account through both lines
      {"{BS}{BS}", ""},
      {"{BS}{BS}{BS}", ""},
      {"500{ENTER}", ""},
      {"1000{ENTER}200{ENTER}4000{ENTER}-200{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps) + "{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  EXPECT_EQ(after[0]->at(2, 58, 6), "JE#:1 ") << "99999 is followed by 1";
  EXPECT_EQ(after[1]->row(7), placed({{10, "4000"}, {16, "Sales"}}))
      << "the second line's amount left the total\n"
      << after[1]->text();
  EXPECT_EQ(after[1]->row(23), placed({{42, "TOTAL $          1.00"}}));
  EXPECT_EQ(after[2]->row(6), "") << "the first line went too\n" << after[2]->text();
  EXPECT_EQ(message_of(*after[2]), "F1: END                F2: FLUSH");
  EXPECT_EQ(after[3]->at(2, 58, 8), "JE#:500 ");
  EXPECT_EQ(after[3]->row(6), "") << "the entry starts over\n" << after[3]->text();
  EXPECT_EQ(after[3]->row(23), placed({{42, "TOTAL $           .00"}}));
  EXPECT_EQ(after[4]->at(2, 58, 8), "JE#:501 ") << after[4]->text();

  // The lines typed before the restart, for 1.00, leave nothing in the journal. The entry is saved
  // under the typed number 500, and that number, not the 1 first offered, becomes the last one in
  // the status file.
  EXPECT_EQ(journal(), bytes_of({line_header(870315, 500, 2), line_link(0, 0, 0, false),
                                 distribution_record(1000, 200), line_header(870315, 500, 1),
                                 line_link(0, 0, 0, false), distribution_record(4000, -200)}));
  EXPECT_EQ(status().item(status_item::kLastJournalEntryNumber), 500);
}

// Four lines with customer and invoice fill the twelve rows.
TEST_F(EntryGeneralJournal, CustomerAndInvoiceRowsCountToTheTwelveRows) {
  // Each line takes three rows, so the four fill rows 6 to 17. The amounts cancel in pairs, 100
  // with -100 and 250 with -250, so that the entry can be closed although a fifth line is refused.
  std::string four_lines =
      "1100{ENTER}501{ENTER}1001{ENTER}100{ENTER}"
      "1100{ENTER}502{ENTER}ALL{ENTER}-100{ENTER}"
      "1100{ENTER}501{ENTER}F/C501{ENTER}250{ENTER}"
      "1100{ENTER}502{ENTER}123456{ENTER}-250{ENTER}";
  std::vector<EntryStep> steps = {
      {kDate + four_lines, ""},
      {"4000{ENTER}", "Too Many Entries"},
      {"{ENTER}{ENTER}", ""},
      // twelve rows of lines leave room for two explanation lines
      {"One{ENTER}Two{ENTER}Three{ENTER}", "Too Many Explanation Lines"},
      {"{ENTER}Y{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps) + "{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  const Snap& full = *after[0];
  // The fourth line starts at row 6 + 3 * 3 = 15.
  EXPECT_EQ(full.row(15),
            placed({{10, "1100"}, {16, "Accounts Receivable"}, {48, "$          2.50-"}}))
      << full.text();
  EXPECT_EQ(full.row(16), placed({{16, "502-Jones Lumber Company"}}));
  EXPECT_EQ(full.row(17), placed({{18, "Invoice Number==>123456"}}));
  EXPECT_EQ(full.row(20), placed({{10, "Enter account number:"}}));

  std::string explanation = std::string("One") + kSeparator + "Two" + kSeparator;
  // Makes the four records of a customer line. The link is the same for all: no statement, and one
  // explanation record at 17, since four lines of four records take 1 to 16.
  auto line = [](int lines_to_end, int customer, const std::string& invoice, double amount) {
    return std::vector<Record10>{line_header(870315, 1, lines_to_end), line_link(0, 17, 1, true),
                                 reference_record(customer, invoice),
                                 distribution_record(1100, amount)};
  };
  std::vector<Record10> expected;
  for (const auto& group : {line(4, 501, "1001", 100), line(3, 502, "ALL", -100),
                            line(2, 501, "F/C501", 250), line(1, 502, "123456", -250)})
    expected.insert(expected.end(), group.begin(), group.end());
  // "One" and "Two" with their separators are 8 characters and fit one record. The refused "Three"
  // must not appear in it.
  expected.push_back(text_record(explanation));
  EXPECT_EQ(journal(), bytes_of(expected));
}

TEST_F(EntryGeneralJournal, ALineThatWouldNotFitWholeIsRefusedAtItsAccount) {
  // Three customer lines and two others take eleven rows: a receivables
  // line needs three more, another line one.
  std::string five_lines =
      "1100{ENTER}501{ENTER}1{ENTER}100{ENTER}"
      "1100{ENTER}502{ENTER}2{ENTER}-100{ENTER}"
      "1100{ENTER}501{ENTER}3{ENTER}50{ENTER}"
      "1000{ENTER}-25{ENTER}4000{ENTER}-20{ENTER}";
  // The five lines sum to 100 - 100 + 50 - 25 - 20 = 5 cents, so the -5 on account 4100 uses the
  // last free row and also brings the total to zero. Without that balance the {ENTER} of the last
  // step would not get to the statement.
  std::vector<EntryStep> steps = {
      {kDate + five_lines, ""},
      {"1100{ENTER}", "Too Many Entries"},
      {"4100{ENTER}-5{ENTER}", ""},
      {"1000{ENTER}", "Too Many Entries"},
      {"{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps));
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  // Row 17 is the twelfth and last row for lines, counted from row 6.
  EXPECT_EQ(after[2]->row(17), placed({{10, "4100"}, {16, "Freight"}, {48, "$           .05-"}}))
      << after[2]->text();
  EXPECT_EQ(after[2]->row(23), placed({{42, "TOTAL $           .00"}}));
  EXPECT_EQ(after[4]->row(19), placed({{10, "Enter statement explanation."}})) << after[4]->text();
}

TEST_F(EntryGeneralJournal, TheExplanationKeepsToTenLinesAnd253Characters) {
  // The first of the two closing {ENTER}s ends the lines, the second leaves the statement empty,
  // so whatever is typed next goes into the explanation.
  std::string two_lines = "1000{ENTER}100{ENTER}4000{ENTER}-100{ENTER}{ENTER}{ENTER}";
  std::string ten_lines;
  // Ten lines of 24 letters with their separators make 250 characters. That is below the limit of
  // 253, so the eleventh line is refused for the number of lines and not for the length.
  for (int k = 0; k < 10; ++k) ten_lines += std::string(24, static_cast<char>('A' + k)) + "{ENTER}";
  std::string long_lines;
  // Six lines of 36 letters make 6 * 37 = 222 characters with their separators. Of the 31 left one
  // is kept for the next separator, which leaves 30 to type.
  for (int k = 0; k < 6; ++k) long_lines += std::string(36, static_cast<char>('a' + k)) + "{ENTER}";
  std::vector<EntryStep> steps = {
      {kDate + two_lines + ten_lines, ""},
      {"Eleventh{ENTER}", "Too Many Explanation Lines"},
      {"{ENTER}Y{ENTER}", ""},
      // back-space takes the line before out again
      {two_lines + "Wrong{ENTER}{BS}", ""},
      {long_lines, ""},
      // 222 characters are used: the field takes the 30 that are left
      {std::string(36, 'g') + "{ENTER}", ""},
      {"h{ENTER}", ""},  // nothing is left: the field takes no character
      {"Y{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps) + "{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  EXPECT_EQ(after[3]->row(10), "") << "the line is gone\n" << after[3]->text();
  // Of the 36 letters typed 30 are taken, and each of the other 6 beeps.
  EXPECT_EQ(after[5]->beeps(), 6) << after[5]->text();
  EXPECT_EQ(after[5]->row(16), placed({{10, std::string(30, 'g')}}));
  // The h beeps and is not taken, so the {ENTER} after it meets an empty field and ends the
  // explanation, as the OK prompt below shows.
  EXPECT_EQ(after[6]->beeps(), 1);
  EXPECT_EQ(after[6]->row(17), placed({{10, "OK? (Y/N)"}})) << after[6]->text();

  std::vector<uint8_t> written = journal();
  std::string ten;
  for (int k = 0; k < 10; ++k) ten += std::string(24, static_cast<char>('A' + k)) + kSeparator;
  std::vector<Record10> first = {line_header(870315, 1, 2),      line_link(0, 7, 26, false),
                                 distribution_record(1000, 100), line_header(870315, 1, 1),
                                 line_link(0, 7, 26, false),     distribution_record(4000, -100)};
  // The 250 characters fill 25 records exactly, yet 26 are written, the last one blank. The count
  // in the link record includes it.
  for (int piece = 0; piece < 26; ++piece)
    first.push_back(text_record(piece < 25 ? ten.substr(static_cast<size_t>(piece) * 10, 10) : ""));
  EXPECT_EQ(journal_records(written, 1, 32), bytes_of(first));

  std::string full;
  for (int k = 0; k < 6; ++k) full += std::string(36, static_cast<char>('a' + k)) + kSeparator;
  full += std::string(30, 'g') + kSeparator;
  // With the separators the text is 222 + 31 = 253 characters, so its 26th record holds the last
  // three.
  ASSERT_EQ(full.size(), 253u);
  std::vector<Record10> second = {line_header(870315, 2, 2),      line_link(0, 39, 26, false),
                                  distribution_record(1000, 100), line_header(870315, 2, 1),
                                  line_link(0, 39, 26, false),    distribution_record(4000, -100)};
  for (int piece = 0; piece < 26; ++piece)
    second.push_back(text_record(full.substr(static_cast<size_t>(piece) * 10, 10)));
  // The first entry takes records 1 to 32, six for its lines and 26 for its text. The second
  // therefore starts at 33 and has its text at 39, and 64 records of 10 bytes give the 640 checked
  // below.
  EXPECT_EQ(journal_records(written, 33, 32), bytes_of(second));
  EXPECT_EQ(written.size(), 640u);
}

TEST_F(EntryGeneralJournal, CustomerAndInvoiceOfALine) {
  // For customer 501 an R/C reference must carry exactly that number: 502 is another customer, and
  // 0501 is refused for its leading zero. Plain invoice numbers are refused at seven digits and
  // with a leading zero, while 123456 is taken in another test.
  std::vector<EntryStep> steps = {
      {kDate + "1100{ENTER}{ENTER}", "Invalid Customer Number"},
      {"999{ENTER}", "Invalid Customer Number"},
      {"503{ENTER}", "Too Many Transactions for Customer"},
      {"501{ENTER}{ENTER}", "Invoice Number Required"},
      {"   {ENTER}", "Invoice Number Required"},
      {"R/C502{ENTER}", "Invalid Invoice Number"},
      {"R/C0501{ENTER}", "Invalid Invoice Number"},
      {"1234567{ENTER}", "Invalid Invoice Number"},
      {"0123{ENTER}", "Invalid Invoice Number"},
      {"r/c501{ENTER}", ""},
      {"{BS}", ""},             // from the amount back to the invoice, which is kept
      {"{BS}", ""},             // and from there to the customer, asked afresh
      {"{BS}4000{ENTER}", ""},  // a line on another account asks no customer
      {"{BS}1100{ENTER}502{ENTER}f/c502{ENTER}700{ENTER}", ""},
      {"4000{ENTER}-700{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps) + "{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  // The reference was typed in small letters and is shown, and later stored, in capitals.
  EXPECT_EQ(after[9]->row(8), placed({{18, "Invoice Number==>R/C501"}}));
  EXPECT_EQ(after[10]->row(8), placed({{18, "Invoice Number==>R/C501"}})) << after[10]->text();
  EXPECT_EQ(after[11]->row(7), "") << after[11]->text();
  EXPECT_EQ(after[11]->row(8), "");
  EXPECT_EQ(after[11]->row(9), placed({{10, "Enter Customer Number."}}));
  // The line had been given customer 501 on account 1100. Once its account is changed to 4000, the
  // customer and invoice rows must stay empty, because a line on that account takes a single row.
  EXPECT_EQ(after[12]->row(6), placed({{10, "4000"}, {16, "Sales"}}));
  EXPECT_EQ(after[12]->row(7), "") << after[12]->text();

  // The saved line carries what was typed last, customer 502 with F/C502. Nothing of customer 501
  // or of the passing change to account 4000 may be left in it.
  EXPECT_EQ(journal(), bytes_of({line_header(870315, 1, 2), line_link(0, 0, 0, true),
                                 reference_record(502, "F/C502"), distribution_record(1100, 700),
                                 line_header(870315, 1, 1), line_link(0, 0, 0, false),
                                 distribution_record(4000, -700)}));
}

TEST_F(EntryGeneralJournal, BalanceForwardLinesNameTheCustomerOnly) {
  // This has to be set before run(), which writes the company. With 0 here the invoice prompt is
  // skipped and the amount follows the customer directly.
  company.ledger_method = 0;
  std::vector<EntryStep> steps = {
      {kDate + "1100{ENTER}501{ENTER}", ""},
      {"300{ENTER}", ""},
      {"{BS}{BS}", ""},  // back to the line's amount and from there to its customer
      {"{ENTER}300{ENTER}4000{ENTER}-300{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps) + "{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  EXPECT_EQ(after[0]->row(8), "") << "no invoice number is asked\n" << after[0]->text();
  EXPECT_EQ(after[1]->row(10), placed({{10, "Enter account number:"}}))
      << "the line took two rows\n"
      << after[1]->text();
  EXPECT_EQ(after[2]->row(9), placed({{10, "Enter Customer Number."}})) << after[2]->text();
  // A receivables line keeps its four records even without an invoice: the reference record is
  // written with the customer and an empty reference.
  EXPECT_EQ(journal(), bytes_of({line_header(870315, 1, 2), line_link(0, 0, 0, true),
                                 reference_record(501, ""), distribution_record(1100, 300),
                                 line_header(870315, 1, 1), line_link(0, 0, 0, false),
                                 distribution_record(4000, -300)}));
}

TEST_F(EntryGeneralJournal, AccountsAmountsAndTheBalance) {
  // The largest amount taken is 100000000000 cents, or 1,000,000,000.00; one cent more is refused.
  // The running total has the same limit, so a second line of 1 cent is refused as a total
  // although the amount itself is fine.
  std::vector<EntryStep> steps = {
      {kDate + "{ENTER}", "Invalid Account Number"},
      {"9999{ENTER}", "Invalid Account Number"},
      {"1000{ENTER}{ENTER}", "Invalid Amount"},
      {"0{ENTER}", "Invalid Amount"},
      {"100000000001{ENTER}", "Invalid Amount"},
      {"100000000000{ENTER}", ""},
      {"4000{ENTER}1{ENTER}", "Invalid Total"},
      {"-.5{ENTER}", ""},
      {"{ENTER}", "Balance Not Zero"},
      {"{F1}", ""},  // END is off past the first line
      {"{BS}{BS}", ""},
      {"{ENTER}-100000000000{ENTER}", ""},
      {"{ENTER}Refund{ENTER}{BS}", ""},  // back from the explanation to the statement
      {"{BS}", ""},                      // and from there to a new line
      {"{ENTER}{ENTER}{ENTER}Y{ENTER}", ""},
  };
  RunResult result = run(step_keys(steps) + "{F1}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  // At the limit the amount is shown without commas; the total of 999,999,999.50 further down
  // still has them.
  EXPECT_EQ(after[5]->row(6),
            placed({{10, "1000"}, {16, "Cash in Bank"}, {48, "$ 1000000000.00"}}));
  EXPECT_EQ(after[6]->row(7), placed({{10, "4000"}, {16, "Sales"}})) << after[6]->text();
  // "-.5" is read as 50 cents, since it has a point: 1,000,000,000.00 less .50.
  EXPECT_EQ(after[7]->row(23), placed({{42, "TOTAL $999,999,999.50"}}));
  EXPECT_EQ(after[9]->beeps(), 1);
  EXPECT_EQ(after[10]->row(7), placed({{10, "4000"}, {16, "Sales"}})) << after[10]->text();
  // Going back into the second line takes its -.50 out of the total again, while the account stays
  // on the screen and is accepted with {ENTER} in the next step.
  EXPECT_EQ(after[10]->row(23), placed({{42, "TOTAL $ 1000000000.00"}}));
  EXPECT_EQ(after[12]->row(4), placed({{10, "Statement Explanation: Refund"}}))
      << after[12]->text();
  EXPECT_EQ(after[13]->row(4), "") << after[13]->text();
  EXPECT_EQ(after[13]->row(10), placed({{10, "Enter account number:"}}));

  // "Refund" was given up by going back past the statement, so the entry is saved with 0 for both
  // texts.
  EXPECT_EQ(journal(),
            bytes_of({line_header(870315, 1, 2), line_link(0, 0, 0, false),
                      distribution_record(1000, 100000000000.0), line_header(870315, 1, 1),
                      line_link(0, 0, 0, false), distribution_record(4000, -100000000000.0)}));
}

TEST_F(EntryGeneralJournal, EndAndFlushOnTheHeaderAndTheFirstLine) {
  write_entry_company(installation, 'C', company);
  // The status file in LF lines, which the reader takes and the writer
  // never makes: written again, it would have CR LF.
  const std::string status_path = "disks/c/A-ACME01.S";
  // The text is kept in lf so that the end of the test can compare the whole file with it.
  std::string lf;
  for (char c : installation.read_text(status_path))
    if (c != '\r') lf.push_back(c);
  installation.write_text(status_path, lf);
  // The first 13 ends with END on its first line's account, a line half
  // typed; the second with FLUSH on its month: 12 never starts.
  RunResult result = installation.run(sign_in_keys(company.code, company.password) +
                                          queue_keys({"13", "13", "12", "1"}) + kDate +
                                          "1000{ENTER}100{ENTER}{BS}{BS}{F1}{F2}",
                                      true);
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  // Counts the handoffs from index 0 until one is missing. They are on record because the run was
  // started with true.
  int entries = 0;
  while (handoff_snap(result, "02ENTRY", entries)) ++entries;
  EXPECT_EQ(entries, 2) << all_snaps(result);
  EXPECT_EQ(result.last().at(21, 6, 20), "Command Queue: Empty") << result.last().text();
  SessionImage session = session_after_run(installation);
  for (int offset = layout::ses::kCurrentCommand; offset <= 105; ++offset)
    EXPECT_EQ(session.ses(offset), 0) << "session byte " << offset;
  // The first command was ended after a full line had been typed and stepped back over; even so no
  // record may reach the journal.
  EXPECT_EQ(journal().size(), 0u);
  EXPECT_EQ(installation.read_text(status_path), lf) << "nothing was saved, nothing is written";
}

TEST_F(EntryGeneralJournal, AnEntryPastRecord32767IsRefusedWhole) {
  // Records 32761 to 32767 are free, seven in all, and 32767 is the largest number a signed 16-bit
  // record number can hold.
  company.last_journal_record = 32760;
  std::vector<EntryStep> steps = {
      // eight records: two line groups, a statement and an explanation
      {kDate + "1000{ENTER}100{ENTER}4000{ENTER}-100{ENTER}{ENTER}Refund{ENTER}x{ENTER}{ENTER}"
               "Y{ENTER}",
       "Journal File Full"},
      {"N{ENTER}{BS}{ENTER}Y{ENTER}", ""},  // without the explanation it takes seven
      {"1000{ENTER}100{ENTER}4000{ENTER}-100{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}",
       "Journal File Full"},
  };
  // The refused entry has 3 + 3 + 1 + 1 = 8 records. Without the explanation it has 7 and fits
  // exactly, after which the next entry, with 6, finds no room at all.
  RunResult result = run(step_keys(steps));
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  std::vector<const Snap*> after = check_steps(result, steps);
  ASSERT_TRUE(after.back());
  EXPECT_EQ(after[0]->row(10), placed({{10, "x"}})) << "the entry stays\n" << after[0]->text();
  EXPECT_EQ(after[0]->row(11), placed({{10, "OK? (Y/N)"}}));
  EXPECT_EQ(after[1]->at(2, 58, 6), "JE#:2 ") << after[1]->text();
  EXPECT_EQ(after[2]->row(10), placed({{10, "OK? (Y/N)"}})) << after[2]->text();

  std::vector<uint8_t> written = journal();
  // 32767 records of 10 bytes.
  ASSERT_EQ(written.size(), 327670u);
  // The entry begins at 32761, so its six line records end at 32766 and the statement lands on
  // 32767, the number that both link records give.
  EXPECT_EQ(journal_records(written, 32761, 7),
            bytes_of({line_header(870315, 1, 2), line_link(32767, 0, 1, false),
                      distribution_record(1000, 100), line_header(870315, 1, 1),
                      line_link(32767, 0, 1, false), distribution_record(4000, -100),
                      text_record("Refund")}));
  CompanyStatus saved = status();
  EXPECT_EQ(saved.item(status_item::kLastJournalRecord), 32767);
  // The second entry was refused, so its number 2 is not counted as used.
  EXPECT_EQ(saved.item(status_item::kLastJournalEntryNumber), 1);
}

TEST_F(EntryGeneralJournal, AFullDiskEndsTheCommandWithTheEarlierEntriesSaved) {
  // Forty void invoices of an earlier batch take records 1-80: the
  // journal's allocation unit has room for 22 more records, three entries of
  // six. The drive has no free unit (the menu's caution is passed with
  // Enter), so the fourth does not fit; the status file is rewritten in the
  // unit it has.
  company.earlier_void_invoices = 40;
  write_entry_company(installation, 'C', company);
  // The company has to be written first, while the drive still has room for its files.
  leave_free_units_on_c(installation, 0);
  std::string entry = "1000{ENTER}100{ENTER}4000{ENTER}-100{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}";
  RunResult result = installation.run(entry_keys(company, "13") + "{ENTER}" + kDate + entry +
                                      entry + entry + "{SNAP}" + entry + "{SNAP}{ENTER}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  // Two snaps come from {SNAP}, after the third entry and at the error, and the third is the
  // screen at the end of the run.
  ASSERT_EQ(result.snaps.size(), 3u) << all_snaps(result);
  EXPECT_EQ(result.snaps[0].at(2, 58, 6), "JE#:4 ") << result.snaps[0].text();
  EXPECT_EQ(message_of(result.snaps[1]), "Error: Disk Capacity Exceeded");
  EXPECT_EQ(result.last().at(21, 6, 20), "Command Queue: Empty") << result.last().text();

  CompanyStatus saved = status();
  // Three entries of six records follow the 80 already there, which makes 98 records, and the
  // entry count goes from 40 to 43.
  EXPECT_EQ(saved.item(status_item::kLastJournalEntryNumber), 3);
  EXPECT_EQ(saved.item(status_item::kLastJournalRecord), 98);
  EXPECT_EQ(saved.item(status_item::kJournalRecordsInUse), 98);
  EXPECT_EQ(saved.item(status_item::kEntryCount), 43);
  std::vector<uint8_t> written = journal();
  // The third entry starts at 80 + 2 * 6 + 1 = 93.
  EXPECT_EQ(journal_records(written, 93, 2),
            bytes_of({line_header(870315, 3, 2), line_link(0, 0, 0, false)}));
  EXPECT_EQ(written.size(), 980u) << "the entry that did not fit wrote nothing";
}

// An entry with a customer line, posted (31) and printed (23): the line
// joins the customer's chain and the account's, and the print lists it.
TEST_F(EntryGeneralJournal, AnEnteredEntryIsPostedAndPrinted) {
  write_entry_company(installation, 'C', company);
  write_system_config(installation, 4);  // reports go to the report file
  std::string entry =
      "1{ENTER}20{ENTER}86{ENTER}1100{ENTER}501{ENTER}r/c501{ENTER}250.00{ENTER}"
      "4000{ENTER}-250.00{ENTER}{ENTER}Adjustment{ENTER}Billing error{ENTER}"
      "{ENTER}Y{ENTER}{F1}";
  // The three commands run from one queue: the entry is typed while 13 runs and closed with F1,
  // after which 31 and 23 work on the journal that it left.
  const std::vector<std::string> commands = {"13", "31", "23"};
  RunResult result =
      installation.run(sign_in_keys(company.code, company.password) + queue_keys(commands) +
                       run_and_answer_caution(commands) + entry + "{ENTER}");
  ASSERT_EQ(result.status, 3) << all_snaps(result);
  EXPECT_NE(result.last().row(21).find("Command Queue: Empty"), std::string::npos)
      << all_snaps(result);

  // The file classes used below open names such as C:A-ACME01.CL, so the disks as the run left
  // them must be made the current installation before the first of them is opened.
  dos::use_installation(load_installation(installation.home()));
  CompanyStatus posted = status();
  EXPECT_EQ(posted.item(status_item::kJournalState), journal_state::kPosted);
  Directory directory;
  // The directory is loaded with the bounds from the status file, and customers and accounts are
  // then found through it, so the order of these reads matters.
  ASSERT_EQ(load_directory_image("C:A-ACME01.X", posted.bounds, directory), 0);
  CustomerFile customers;
  ASSERT_EQ(customers.open_existing("C:A-ACME01.CL"), 0);
  Customer smith;
  ASSERT_EQ(customers.read_at(directory, directory.find_customer(501), smith), 0);
  // The customer line begins at journal record 1 and is the only one in the chain, so head and
  // tail are the same.
  EXPECT_EQ(smith.chain_head, 1);
  EXPECT_EQ(smith.chain_tail, 1);
  EXPECT_EQ(smith.counters[counter_slot::kChainEntries], 1);
  // A debit to receivables is a charge to the customer.
  EXPECT_EQ(smith.amounts[amount_slot::kPeriodCharges], -25000);
  GlAccountFile accounts;
  ASSERT_EQ(accounts.open_existing("C:A-ACME01.L"), 0);
  // The customer line takes records 1 to 4, so the line on account 4000 begins at record 5. Each
  // account has one line, which is both its first and its last.
  for (auto [number, line] : {std::pair{1100, 1}, std::pair{4000, 5}}) {
    GlAccount account;
    ASSERT_EQ(accounts.read_at(directory, directory.find_account(number), account), 0);
    EXPECT_EQ(account.first_line, line) << number;
    EXPECT_EQ(account.last_line, line) << number;
  }

  std::string report = installation.read_text("disks/c/A-ACME01.RPT");
  // The texts are looked for one by one, so the test does not depend on the layout between them.
  // The report is added to each failure message because a missing text says little by itself.
  for (const char* expected :
       {"01/20/86     1 1100 Accounts Receivable", "Inv#R/C501", "C501 Smith Hardware",
        "4000 Sales", "Statement Description: Adjustment", "Billing error"})
    EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
}

}  // namespace
}  // namespace arbill::e2e
