/*
 * Works out which place in a file's rows holds each field of an entry. column_mapping() reads the
 * operator's --columns text into pairs of our name and the file's name; column_places() then
 * matches the header row against that mapping, or against our own names when it is empty, and
 * pairs the accounts with the amounts. A failure comes back as nullopt with the reason in problem,
 * so the text is to be read only then.
 */
#include "entry_import/import_columns.hpp"

#include <algorithm>

#include "codec.hpp"

namespace arbill::entry_import {

namespace {

using entry::BatchJournal;

struct ColumnNameOf {
  Column column;
  std::string_view name;
};
// Written in lower case because name_of() lowers the text they are compared with.
constexpr ColumnNameOf kColumnNames[] = {
    {Column::kDate, "date"},
    {Column::kInvoice, "invoice"},
    {Column::kReference, "reference"},
    {Column::kCustomer, "customer"},
    {Column::kDescription, "description"},
    {Column::kAccount, "account"},
    {Column::kAmount, "amount"},
};

// The columns each journal accepts. The order is also the one in which the messages list them.
const std::vector<Column> kInvoiceColumns = {Column::kDate,     Column::kInvoice,
                                             Column::kCustomer, Column::kDescription,
                                             Column::kAccount,  Column::kAmount};
const std::vector<Column> kReceiptColumns = {Column::kDate,      Column::kCustomer,
                                             Column::kReference, Column::kDescription,
                                             Column::kAccount,   Column::kAmount};

// Names are matched without the blanks around them, in any case.
std::string name_of(std::string_view text) { return to_lower(trim(text)); }

std::string names_of(BatchJournal journal) {
  std::string names;
  for (Column column : file_columns(journal))
    names += (names.empty() ? "" : ", ") + std::string(column_name(column));
  return names;
}

const char* file_word(BatchJournal journal) {
  return journal == BatchJournal::kInvoiceRegister ? "an invoices file" : "a receipts file";
}

// The column of the journal's file a name stands for.
std::optional<Column> column_named(BatchJournal journal, const std::string& name) {
  // Searches this journal's columns only, so "reference" is refused in an invoices file and
  // "invoice" in a receipts file.
  for (Column column : file_columns(journal))
    if (column_name(column) == name) return column;
  return std::nullopt;
}

// The index counts from 0 along the header row.
struct Placed {
  int index;
  Column column;
};

// The columns the header row (or the mapping) names, by their place in the
// row; nullopt with the reason for a name the file cannot have.
std::optional<std::vector<Placed>> placed_columns(BatchJournal journal,
                                                  const std::vector<std::string>& header,
                                                  const ColumnMapping& mapping,
                                                  std::string& problem) {
  std::vector<Placed> placed;
  // Shared by the three ways of naming columns below. An empty name succeeds without placing
  // anything, so "date,,amount" gives places 0 and 2 and leaves out column 1.
  auto place = [&](int index, const std::string& name) {
    if (name.empty()) return true;  // a column left out
    std::optional<Column> column = column_named(journal, name);
    if (!column) {
      problem = "\"" + name + "\" is no column of " + file_word(journal) + " (its columns are " +
                names_of(journal) + ")";
      if (mapping.empty()) problem += "; map the file's own names with --columns";
      return false;
    }
    placed.push_back({index, *column});
    return true;
  };
  // Tested before by_position(), which is also true of a mapping without names. Here every header
  // name that isn't blank must be one of ours.
  if (mapping.empty()) {
    for (size_t i = 0; i < header.size(); ++i)
      if (!place(static_cast<int>(i), name_of(header[i]))) return std::nullopt;
    return placed;
  }
  if (mapping.by_position()) {
    // Fewer names than header columns are accepted, and the columns after the last name are
    // ignored.
    if (mapping.names.size() > header.size()) {
      problem = "--columns names " + std::to_string(mapping.names.size()) +
                " columns, the header row holds " + std::to_string(header.size());
      return std::nullopt;
    }
    for (size_t i = 0; i < mapping.names.size(); ++i)
      if (!place(static_cast<int>(i), mapping.names[i].first)) return std::nullopt;
    return placed;
  }
  // A header column is used once, so that a repeated header name can be mapped repeatedly: with
  // the header "Day,Net,Net", two items amount=Net take places 1 and 2. Header columns that no
  // item names are ignored.
  std::vector<bool> taken(header.size(), false);
  for (const auto& [ours, theirs] : mapping.names) {
    int found = -1;
    for (size_t i = 0; i < header.size() && found < 0; ++i)
      if (!taken[i] && name_of(header[i]) == name_of(theirs)) found = static_cast<int>(i);
    if (found < 0) {
      problem = "the header row has no column \"" + theirs + "\"";
      return std::nullopt;
    }
    taken[static_cast<size_t>(found)] = true;
    if (!place(found, ours)) return std::nullopt;
  }
  // The items may come in any order, but column_places() pairs accounts with amounts by their
  // order in the row, so the row's order is restored here.
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return a.index < b.index; });
  return placed;
}

}  // namespace

std::string_view column_name(Column column) {
  for (const auto& known : kColumnNames)
    if (known.column == column) return known.name;
  return "";
}

const std::vector<Column>& file_columns(BatchJournal journal) {
  return journal == BatchJournal::kInvoiceRegister ? kInvoiceColumns : kReceiptColumns;
}

// True when no item gives a name of the file's own.
bool ColumnMapping::by_position() const {
  return std::all_of(names.begin(), names.end(),
                     [](const auto& name) { return name.second.empty(); });
}

std::optional<ColumnMapping> column_mapping(std::string_view text, std::string& problem) {
  ColumnMapping mapping;
  size_t start = 0;
  int named = 0;
  for (;;) {
    size_t end = text.find(',', start);
    // The last item has no comma after it and runs to the end of the text.
    std::string_view item = text.substr(start, end == std::string_view::npos ? end : end - start);
    size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      mapping.names.emplace_back(name_of(item), "");
    } else {
      // Keeps the operator's capitals for the messages; placed_columns() ignores case when it
      // compares. Only the first equals sign divides the item, so "amount=A=B" maps amount to
      // "A=B".
      std::string theirs = trim(item.substr(equals + 1));
      if (theirs.empty()) {
        problem = "--columns: \"" + std::string(item) + "\" names no column of the file";
        return std::nullopt;
      }
      mapping.names.emplace_back(name_of(item.substr(0, equals)), theirs);
      ++named;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // All items or none must have an equals sign: "date,amount=Credit" counts 1 of 2 and is refused.
  // placed_columns() relies on this, as it takes a mapping that isn't by position to have a file
  // name in every item.
  if (named != 0 && named != static_cast<int>(mapping.names.size())) {
    problem =
        "--columns either names the columns in the file's order (date,customer,amount) or "
        "maps each to the file's own name (date=Value Date,amount=Credit), not both";
    return std::nullopt;
  }
  return mapping;
}

// Writes the mapping in the form column_mapping() reads, a column left out by position showing as
// nothing between its commas.
std::string mapping_text(const ColumnMapping& mapping) {
  std::string text;
  for (size_t i = 0; i < mapping.names.size(); ++i) {
    if (i > 0) text += ",";
    text += mapping.names[i].first;
    if (!mapping.names[i].second.empty()) text += "=" + mapping.names[i].second;
  }
  return text;
}

std::optional<ColumnPlaces> column_places(BatchJournal journal,
                                          const std::vector<std::string>& header,
                                          const ColumnMapping& mapping, std::string& problem) {
  std::optional<std::vector<Placed>> placed = placed_columns(journal, header, mapping, problem);
  if (!placed) return std::nullopt;
  ColumnPlaces places;
  places.count = static_cast<int>(header.size());
  // A negative place means the column has not been seen yet, so a second one of the same kind is
  // caught here instead of replacing the first.
  auto once = [&](int& place, Column column, int index) {
    if (place >= 0) {
      problem = "the column " + std::string(column_name(column)) + " is named twice";
      return false;
    }
    place = index;
    return true;
  };
  std::vector<int> accounts, amounts;
  for (const Placed& column : *placed) {
    bool ok = true;
    switch (column.column) {
      case Column::kDate:
        ok = once(places.date, column.column, column.index);
        break;
      // Both share one place. They cannot meet in one file, since column_named() lets through only
      // the one that belongs to the journal.
      case Column::kInvoice:
      case Column::kReference:
        ok = once(places.invoice, column.column, column.index);
        break;
      case Column::kCustomer:
        ok = once(places.customer, column.column, column.index);
        break;
      case Column::kDescription:
        ok = once(places.description, column.column, column.index);
        break;
      // Accounts and amounts may repeat, one pair for each line of the entry, so they are gathered
      // in row order and not passed through once().
      case Column::kAccount:
        accounts.push_back(column.index);
        break;
      case Column::kAmount:
        amounts.push_back(column.index);
        break;
    }
    if (!ok) return std::nullopt;
  }
  // The first account goes with the first amount, and so on; amounts
  // beyond the accounts name none.
  if (accounts.size() > amounts.size()) {
    problem = "the file has more account columns than amount columns";
    return std::nullopt;
  }
  // With date, account, amount, account, amount at places 0 to 4, the lines are {1, 2} and {3, 4}.
  // With one account at 1 and amounts at 2 and 3, they are {1, 2} and {-1, 3}. The check above
  // ensures that no account is left without an amount.
  for (size_t k = 0; k < amounts.size(); ++k)
    places.lines.push_back({k < accounts.size() ? accounts[k] : -1, amounts[k]});
  if (places.date < 0) {
    problem = "the file has no date column";
    return std::nullopt;
  }
  if (places.lines.empty()) {
    problem = "the file has no amount column";
    return std::nullopt;
  }
  // Receipts may lack a customer column. A missing invoice, reference or description column is
  // accepted for either journal, its place staying negative.
  if (journal == BatchJournal::kInvoiceRegister && places.customer < 0) {
    problem = "the file has no customer column";
    return std::nullopt;
  }
  return places;
}

}  // namespace arbill::entry_import
