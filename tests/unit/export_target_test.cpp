// The names an export never writes and the first lines that mark a file as
// an export's own.
#include "export_target.hpp"

#include <gtest/gtest.h>

namespace arbill {
namespace {

using export_target::Target;

TEST(ExportTarget, NamesOfTheSystemsOwnFiles) {
  struct Case {
    const char* name;
    bool system;
  } cases[] = {
      {"A-ACME01.CL", true},    {"a-acme01.j", true},     {"A-OTHER9.CNF", true},
      {"A-X.S", true},          {"G-GENACC.X", true},     {"A-ACME01.LOK", true},
      {"A-ACME01.RPT", true},   {"A-ACME01.LT", true},    {"A-ACME01.RLT", true},
      {"ARACME01.J", true},     {"ARACME01.CL", true},    {"02SYCNF.TXM", true},
      {"99CPCNF.TXM", true},    {"C99CPCNF.TXM", true},   {"02POSTS.EXE", true},
      {".~1234.INT", true},     {".A-ACME01.lock", true}, {"ACME01GL.CSV", false},
      {"A-LIST.CSV", false},    {"ARREPORT.TXT", false},  {"ACME01.LED", false},
      {"books.journal", false}, {"PROGRAM.EXE", false},   {"A-ACME01", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(export_target::is_system_file_name(c.name), c.system) << c.name;
}

// The whole first line has to match: an added column makes the header foreign, and a header on the
// second line does not count. The journal's line is known although the company's code and name
// vary. CR LF, a bare LF or no line end at all are accepted after the header.
TEST(ExportTarget, AnExportsFileIsKnownByItsFirstLine) {
  struct Case {
    const char* first_bytes;
    bool exported;
  } cases[] = {
      {"number,name\r\n1100,Receivables\r\n", true},
      {"number,name\n", true},
      {"code,description,account,amount\r\n", true},
      {"; Company ACME01, Acme Supplies: the receivables journal written by arbill\n", true},
      {"; Company ACME01: the receivables journal written by arbill\n; Ledger method", true},
      {"number,name,extra\r\n", false},
      {"1100,Receivables\r\nnumber,name\r\n", false},
      {"; my own journal\n", false},
      {"", false},
      {"number,name", true},  // a file cut after its header is still an export's
  };
  for (const auto& c : cases)
    EXPECT_EQ(export_target::written_by_an_export(c.first_bytes), c.exported) << c.first_bytes;
}

// The name is judged before the contents, so a system name stays refused even when the file begins
// like an export. The flag says whether the file exists; without it the first bytes are empty and
// a free name is new. Only an existing file has its first line decide between an earlier export
// and someone else's file.
TEST(ExportTarget, TheVerdict) {
  EXPECT_EQ(export_target::judge("A-ACME01.CL", false, ""), Target::kSystemName);
  EXPECT_EQ(export_target::judge("A-ACME01.CL", true, "number,name\r\n"), Target::kSystemName);
  EXPECT_EQ(export_target::judge("OUT.CSV", false, ""), Target::kNew);
  EXPECT_EQ(export_target::judge("OUT.CSV", true, "number,name\r\n"), Target::kEarlierExport);
  EXPECT_EQ(export_target::judge("OUT.CSV", true, "hello\r\n"), Target::kOtherFile);
}

}  // namespace
}  // namespace arbill
