// A profile: how the files of one bank or one other system are read, kept
// in a small text file so that next month's file is brought in the same
// way. Lines "key = value"; a line starting with "#" is a comment:
//
//   columns = date,customer,reference,amount
//   encoding = cp1252
//   decimal_comma = yes
//   day_first = yes
//   cents = no
//
// Every key may be left out (its setting is then the import's default).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "entry_import/import_columns.hpp"
#include "entry_import/import_text.hpp"
#include "entry_import/import_values.hpp"

namespace arbill::entry_import {

// How a file is read.
struct ReadSettings {
  ColumnMapping columns;  // empty: the header row names the columns
  Encoding encoding = Encoding::kUtf8;
  AmountStyle amounts;
  bool day_first = false;
};

// The settings of a profile's text; nullopt, with the reason naming the
// line, for an unknown key, a line that is no "key = value", or a value the
// key does not take.
std::optional<ReadSettings> read_profile(std::string_view text, std::string& problem);
// The text of a profile that gives the settings back.
std::string profile_text(const ReadSettings& settings);

}  // namespace arbill::entry_import
