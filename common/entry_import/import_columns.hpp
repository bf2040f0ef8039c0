// The columns of the two files of entries: the invoices file (date,
// invoice, customer, description, account and amount) and the receipts file
// (date, customer, reference, description, account and amount). A header
// row names them; a bank's own names are mapped to them with --columns,
// either in the order of the file's columns ("date,,customer,reference,amount",
// an empty name leaving a column out) or by the file's names
// ("date=Value Date,amount=Credit"). Account and amount may come more than
// once: each amount is one line of the entry, the first amount with the
// first account, the second with the second; an amount beyond the accounts
// names none (it goes to a preset line).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entry_rules/batch_journal.hpp"

namespace arbill::entry_import {

enum class Column { kDate, kInvoice, kReference, kCustomer, kDescription, kAccount, kAmount };

// The name of the column in a header row and in --columns.
std::string_view column_name(Column column);
// The columns of the journal's file, in the order an example file has them.
const std::vector<Column>& file_columns(entry::BatchJournal journal);

// --columns as given: each of our names with the file's own name ("" when
// the names follow the file's columns in order).
struct ColumnMapping {
  std::vector<std::pair<std::string, std::string>> names;
  bool by_position() const;
  bool empty() const { return names.empty(); }
};
// The mapping of a --columns text; nullopt, with the reason, when it mixes
// the two forms or names a column twice by the file's name.
std::optional<ColumnMapping> column_mapping(std::string_view text, std::string& problem);
// The text that gives the mapping back.
std::string mapping_text(const ColumnMapping& mapping);

// Where each column stands in the rows (-1 when the file has none).
struct LineColumns {
  int account = -1;
  int amount = -1;
};
struct ColumnPlaces {
  int date = -1;
  int invoice = -1;  // the invoice number, or the reference a receipt pays
  int customer = -1;
  int description = -1;
  std::vector<LineColumns> lines;
  int count = 0;  // fields a row holds
};

// The places of the columns in a file whose header row holds these fields;
// nullopt, with the reason, when a name is not one of the file's columns,
// one that may come once comes twice, there are more accounts than amounts,
// or the date or the amount is missing (or the customer, of invoices).
std::optional<ColumnPlaces> column_places(entry::BatchJournal journal,
                                          const std::vector<std::string>& header,
                                          const ColumnMapping& mapping, std::string& problem);

}  // namespace arbill::entry_import
