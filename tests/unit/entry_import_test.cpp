// Files of invoices and receipts as other systems and banks write them:
// amounts and dates in their forms, the text in its encoding brought to the
// PC character set, the separator, the columns and their mapping, and the
// profile that keeps how a bank's files are read.
#include <gtest/gtest.h>

#include "entry_import/import_columns.hpp"
#include "entry_import/import_profile.hpp"
#include "entry_import/import_text.hpp"
#include "entry_import/import_values.hpp"

namespace arbill::entry_import {
namespace {

using entry::BatchJournal;

// An amount comes back as a count of cents held in a double, or as no value when the text breaks
// its style. With a decimal comma the point groups thousands, so "1.234" is 1234 units and 123400
// cents. In the cents style bare digits are already cents, but a point still marks units: "12500"
// and "125.00" both give 12500. Fifteen nines would be nearly 10^17 cents, yet the row expects
// 10^15, still far above the 10^11 that check_line_amount accepts as its limit.
TEST(EntryImportValues, AmountsInTheirStylesAreWholeCents) {
  // The first flag is decimal_comma and the second is cents; both are plain bools, so swapping
  // them would compile and test the wrong style.
  const AmountStyle point{false, false}, comma{true, false}, cents{false, true};
  struct Case {
    const char* text;
    AmountStyle style;
    std::optional<double> cents;
  } cases[] = {
      {"125.00", point, 12500},
      {"125", point, 12500},
      {"125.", point, 12500},
      {"12.5", point, 1250},
      {".05", point, 5},
      {"-12.50", point, -1250},
      {"12.50-", point, -1250},
      {"+7", point, 700},
      {"1,234.56", point, 123456},
      {"1,234,567.89", point, 123456789},
      {"-0.00", point, 0},
      {"1.234,56", comma, 123456},
      {"-12,5", comma, -1250},
      {"1.234", comma, 123400},
      {"12500", cents, 12500},
      {"125.00", cents, 12500},
      {"1,250", cents, 1250},
      {"999999999999999", point, 1000000000000000},  // beyond the books, for their check
      {"12.345", point, std::nullopt},
      {"1,23.00", point, std::nullopt},
      {"1234,567.00", point, std::nullopt},
      {",123", point, std::nullopt},
      {"12,50", point, std::nullopt},
      {"1.5", comma, std::nullopt},
      {"1.234,56", point, std::nullopt},
      {"--5", point, std::nullopt},
      {"-5-", point, std::nullopt},
      {"$5", point, std::nullopt},
      {"1e3", point, std::nullopt},
      {"", point, std::nullopt},
      {"-", point, std::nullopt},
      {".", point, std::nullopt},
  };
  // Comparing optionals keeps a refused text apart from a zero amount: "-0.00" must hold 0, while
  // "-" and the empty text must hold nothing.
  for (const Case& c : cases)
    EXPECT_EQ(amount_cents(c.text, c.style), c.cents)
        << c.text << (c.style.decimal_comma ? " decimal comma" : "")
        << (c.style.cents ? " cents" : "");
}

// A date that starts with a four-digit year is read as year, month, day whatever day_first says;
// the flag settles only the slash forms, and points need it set. Two-digit years fall in the
// window 1980 to 2079, so 86 becomes 1986 and 79 becomes 2079. Month 13 passes here because this
// step splits the text and leaves the ranges to check_date.
TEST(EntryImportValues, DatesInTheirFormsAndTheirWindow) {
  struct Case {
    const char* text;
    bool day_first;
    std::optional<Date> date;
  } cases[] = {
      {"2027-01-15", false, Date{2027, 1, 15}},
      {"2027-1-5", true, Date{2027, 1, 5}},
      {"01/15/2027", false, Date{2027, 1, 15}},
      {"1/5/27", false, Date{2027, 1, 5}},
      {"01/15/86", false, Date{1986, 1, 15}},
      {"12/31/79", false, Date{2079, 12, 31}},
      {"15/01/2027", true, Date{2027, 1, 15}},
      {"15.01.2027", true, Date{2027, 1, 15}},
      {"15.01.27", true, Date{2027, 1, 15}},
      {"05/01/2027", true, Date{2027, 1, 5}},
      {"13/15/2027", false, Date{2027, 13, 15}},  // a date's parts: its checks come after
      {"15.01.2027", false, std::nullopt},
      {"2027/01/15", false, std::nullopt},
      {"01-15-2027", false, std::nullopt},
      {"01/15/027", false, std::nullopt},
      {"27-01-15", false, std::nullopt},
      {"Jan 15 2027", false, std::nullopt},
      {"", false, std::nullopt},
  };
  // The problem string is declared inside the loop so that a message from one row cannot make the
  // next row look refused.
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_EQ(date_parts(c.text, c.day_first, problem), c.date)
        << c.text << (c.day_first ? " day first" : "");
    // Callers may rely on either sign of failure: a message is set exactly when no date is
    // returned.
    EXPECT_EQ(problem.empty(), c.date.has_value()) << c.text;
  }
  // The table checks that a refusal has some message; this one is checked word for word because it
  // tells the user which option to give. The returned value is not needed.
  std::string problem;
  date_parts("15.01.2027", false, problem);
  EXPECT_EQ(problem, "a date with points is read day first: give --day-first");
}

// The same letter arrives as different bytes and must leave as one: C3 A9 in UTF-8 and E9 in
// Latin-1 or cp1252 all become 82. The encoding also decides why a byte is refused: 80 is the euro
// sign in cp1252, which the target set lacks, but a control character in Latin-1. The message is a
// phrase without a subject, so the caller has to put the field's name before it.
TEST(EntryImportText, FieldsOfEachEncodingComeToThePcCharacterSet) {
  struct Case {
    std::string field;
    Encoding encoding;
    std::string code_page;  // empty with a problem
    std::string problem;
  } cases[] = {
      {"Smith & Co", Encoding::kUtf8, "Smith & Co", ""},
      {"Caf\xC3\xA9 M\xC3\xBCller", Encoding::kUtf8, "Caf\x82 M\x81ller", ""},
      {"\xC2\xA3 5", Encoding::kUtf8, "\x9C 5", ""},  // the pound sign
      {"Caf\xE9 M\xFCller", Encoding::kLatin1, "Caf\x82 M\x81ller", ""},
      {"Caf\xE9", Encoding::kCp1252, "Caf\x82", ""},
      {"a\xA0"
       "b",
       Encoding::kLatin1,
       "a\xFF"
       "b",
       ""},  // a blank that does not break
      {"Caf\xE9", Encoding::kUtf8, "",
       "is not UTF-8 text: name the file's encoding with --encoding latin-1 or --encoding cp1252"},
      {"\xE2\x82\xAC", Encoding::kUtf8, "",
       "holds \xE2\x82\xAC (U+20AC), which the PC character set of the company files does not "
       "have"},
      {"\x80", Encoding::kCp1252, "",
       "holds \xE2\x82\xAC (U+20AC), which the PC character set of the company files does not "
       "have"},
      {"\x81", Encoding::kCp1252, "", "holds a byte that is no character of cp1252"},
      {"\x80", Encoding::kLatin1, "", "holds the control character U+0080"},
      {"a\tb", Encoding::kUtf8, "", "holds the control character U+0009"},
  };
  for (const Case& c : cases) {
    std::string out, problem;
    // The output is compared only after success, so the table makes no promise about what it holds
    // after a refusal.
    bool ok = field_in_code_page(c.field, c.encoding, out, problem);
    EXPECT_EQ(ok, c.problem.empty()) << c.field;
    EXPECT_EQ(problem, c.problem) << c.field;
    if (ok) {
      EXPECT_EQ(out, c.code_page) << c.field;
    }
  }
}

// The separator is chosen by counting in the header row alone, outside quotes, and the comma is
// the answer when the row holds none.
TEST(EntryImportText, TheHeaderRowShowsTheSeparatorAndTheEncodingIsNamed) {
  EXPECT_EQ(separator_of("date,customer,amount\n"), ',');
  // The commas in the second row are decimal commas; counting them would put the comma level with
  // or ahead of the semicolon in files of this kind.
  EXPECT_EQ(separator_of("Datum;Kunde;Betrag\r\n1,5;2,5;3\r\n"), ';');
  EXPECT_EQ(separator_of("date\tcustomer\tamount\n"), '\t');
  // Outside the quotes there are two commas and one semicolon. Counting inside them as well would
  // make it three semicolons to two commas and turn the answer round.
  EXPECT_EQ(separator_of("\"a;b;c\",d,e;f\n"), ',') << "separators in quotes do not count";
  EXPECT_EQ(separator_of("date\n2027;1;2\n"), ',') << "only the header row counts";
  // The literal is split because a hex escape takes every hex digit that follows: written in one
  // piece, the d and a of "date" would be read as part of the last byte.
  EXPECT_TRUE(
      starts_with_byte_order_mark("\xEF\xBB\xBF"
                                  "date"));
  EXPECT_FALSE(starts_with_byte_order_mark("date"));
  EXPECT_EQ(encoding_named("UTF-8"), Encoding::kUtf8);
  EXPECT_EQ(encoding_named("ISO-8859-1"), Encoding::kLatin1);
  EXPECT_EQ(encoding_named("Windows-1252"), Encoding::kCp1252);
  EXPECT_EQ(encoding_named("ebcdic"), std::nullopt);
  // Encoding names must survive the way out and back, since a profile stores the encoding as text
  // and reads it again.
  for (Encoding encoding : {Encoding::kUtf8, Encoding::kLatin1, Encoding::kCp1252})
    EXPECT_EQ(encoding_named(encoding_name(encoding)), encoding);
}

// The places of date, invoice, customer, description and each line's account
// and amount, from a header row and a mapping.
struct PlacesCase {
  BatchJournal journal;
  std::vector<std::string> header;
  std::string mapping;
  std::vector<int>
      places;  // date, invoice, customer, description, then account, amount of each line
  std::string problem;
};

// Flattens the places into one list so a single comparison covers them all, including the number
// of lines. A place of -1 is a column the file does not have.
std::vector<int> places_of(const ColumnPlaces& places) {
  std::vector<int> flat = {places.date, places.invoice, places.customer, places.description};
  // Account goes before amount whatever their order in the file, so a header with amount at 2 and
  // account at 3 is expected as 3, 2.
  for (const LineColumns& line : places.lines) {
    flat.push_back(line.account);
    flat.push_back(line.amount);
  }
  return flat;
}

// Header names match without regard to case or surrounding blanks. The first account belongs to
// the first amount and so on: with amounts at 2 and 3 and one account at 4, the first line is 4, 2
// and the second is -1, 3. Receipts may do without a customer column, invoices may not.
TEST(EntryImportColumns, TheHeaderOrTheMappingPlacesEachColumn) {
  const BatchJournal invoices = BatchJournal::kInvoiceRegister;
  const BatchJournal receipts = BatchJournal::kCashReceipts;
  const PlacesCase cases[] = {
      {invoices,
       {"Date", " invoice ", "customer", "description", "account", "amount"},
       "",
       {0, 1, 2, 3, 4, 5},
       ""},
      {invoices,
       {"date", "customer", "account", "amount", "account", "amount"},
       "",
       {0, -1, 1, -1, 2, 3, 4, 5},
       ""},
      {receipts, {"date", "customer", "amount", "account"}, "", {0, -1, 1, -1, 3, 2}, ""},
      {receipts,
       {"date", "customer", "amount", "amount", "account"},
       "",
       {0, -1, 1, -1, 4, 2, -1, 3},
       ""},
      {receipts,
       {"Valuta", "IBAN", "Kunde", "Betrag"},
       "date,,customer,amount",
       {0, -1, 2, -1, -1, 3},
       ""},
      {receipts,
       {"Valuta", "IBAN", "Kunde", "Betrag", "Saldo"},
       "date=valuta, amount=Betrag",
       {0, -1, -1, -1, -1, 3},
       ""},
      {receipts,
       {"date", "memo", "amount"},
       "",
       {},
       "\"memo\" is no column of a receipts file (its columns are date, customer, reference, "
       "description, account, amount); map the file's own names with --columns"},
      {invoices,
       {"date", "reference", "amount"},
       "",
       {},
       "\"reference\" is no column of an invoices file (its columns are date, invoice, customer, "
       "description, account, amount); map the file's own names with --columns"},
      {receipts,
       {"a", "b"},
       "date,amount,customer",
       {},
       "--columns names 3 columns, the header row holds 2"},
      {receipts, {"a", "b"}, "date=a,amount=c", {}, "the header row has no column \"c\""},
      {receipts,
       {"a", "b"},
       "date,amuont",
       {},
       "\"amuont\" is no column of a receipts file (its columns are date, customer, reference, "
       "description, account, amount)"},
      {receipts, {"date", "date", "amount"}, "", {}, "the column date is named twice"},
      {receipts, {"customer", "amount"}, "", {}, "the file has no date column"},
      {invoices, {"date", "amount"}, "", {}, "the file has no customer column"},
  };
  for (const PlacesCase& c : cases) {
    std::string problem;
    ColumnMapping mapping;
    // The result is dereferenced unchecked, so each mapping in the table must be one that
    // column_mapping accepts, even "date,amuont"; its unknown name is refused by column_places. An
    // empty text leaves the mapping empty, and the header's own names are used.
    if (!c.mapping.empty()) mapping = *column_mapping(c.mapping, problem);
    std::optional<ColumnPlaces> places = column_places(c.journal, c.header, mapping, problem);
    EXPECT_EQ(problem, c.problem) << c.mapping;
    if (places) {
      EXPECT_EQ(places_of(*places), c.places) << c.mapping;
    }
  }
  std::string problem;
  // Naming columns by position and by the file's own names cannot be mixed in one mapping.
  EXPECT_EQ(column_mapping("date,customer=Kunde", problem), std::nullopt);
  EXPECT_EQ(column_mapping("date=", problem), std::nullopt);
  EXPECT_EQ(problem, "--columns: \"date=\" names no column of the file");
}

// Each setting is given a value other than the plain default, so that one lost between
// profile_text and read_profile would show.
TEST(EntryImportProfile, KeepsTheSettingsAndNamesTheLineItCannotRead) {
  ReadSettings settings;
  std::string problem;
  // The blank and the brackets in the column name have to come through the profile's "key = value"
  // line unchanged.
  settings.columns = *column_mapping("date=Buchungstag,amount=Betrag (EUR)", problem);
  settings.encoding = Encoding::kCp1252;
  settings.amounts = {true, true};
  settings.day_first = true;
  std::optional<ReadSettings> read = read_profile(profile_text(settings), problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_EQ(mapping_text(read->columns), "date=Buchungstag,amount=Betrag (EUR)");
  EXPECT_EQ(read->encoding, Encoding::kCp1252);
  EXPECT_TRUE(read->amounts.decimal_comma);
  EXPECT_TRUE(read->amounts.cents);
  EXPECT_TRUE(read->day_first);

  // Comments and blank lines set nothing, so the profile is valid and leaves the defaults in
  // place.
  std::optional<ReadSettings> plain = read_profile("# nothing but a comment\n\n", problem);
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->columns.empty());
  EXPECT_EQ(plain->encoding, Encoding::kUtf8);

  struct Bad {
    const char* text;
    const char* problem;
  } bad[] = {
      {"columns = date\nday_first\n", "line 2: expected 'key = value'"},
      {"encoding = ascii\n", "line 1: the encoding is utf-8, latin-1 or cp1252, not \"ascii\""},
      {"cents = maybe\n", "line 1: cents is yes or no, not \"maybe\""},
      {"\n\ncolour = red\n", "line 3: unknown key \"colour\""},
      {"columns = date,customer=Kunde\n",
       "line 1: --columns either names the columns in the file's order (date,customer,amount) or "
       "maps each to the file's own name (date=Value Date,amount=Credit), not both"},
  };
  for (const Bad& b : bad) {
    EXPECT_EQ(read_profile(b.text, problem), std::nullopt) << b.text;
    EXPECT_EQ(problem, b.problem);
  }
}

}  // namespace
}  // namespace arbill::entry_import
