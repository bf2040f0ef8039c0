// Editing the sign-in values: data drive, company code, password and the
// two dates, in that order, each field going on to the next or back to the
// one before.
#include "codec.hpp"
#include "config/company_config.hpp"
#include "dates.hpp"
#include "disk_check.hpp"
#include "help.hpp"
#include "menu.hpp"
#include "sign_in_checks.hpp"

namespace arbill::menu {

namespace {

using namespace layout;

constexpr int kValueColumn = 23;
constexpr int kPasswordWidth = 6;

// The order is the order of asking: edit_sign_in steps through these numbers by one, and each also
// indexes kFields. A new field therefore needs its place here and its row there, before
// kFieldCount, which marks the end.
enum Field { kDataDrive, kCompanyCode, kPassword, kAsOfDate, kTodayDate, kFieldCount };

// Where with_default is false, read_field offers no stored value. The password needs this, since
// its current_value is only a mask.
struct SignInField {
  int row;
  int type;
  int width;
  bool with_default;
};
constexpr SignInField kFields[kFieldCount] = {
    {11, field::kText, 1, true},
    {12, field::kText, 6, true},
    {13, field::kSecret, kPasswordWidth, false},
    {14, field::kText, kTypedDateWidth, true},
    {15, field::kText, kTypedDateWidth, true},
};

// Serves both show_value and the default in read_field. The mask is six characters whatever is
// stored, so it does not tell the password's length.
std::string current_value(const Session& session, int which) {
  switch (which) {
    case kDataDrive:
      return std::string(1, session.data_drive());
    case kCompanyCode:
      return session.company_code();
    case kAsOfDate:
      return session.ses_text(ses::kAsOfDate, 8);
    case kTodayDate:
      return session.ses_text(ses::kTodayDate, 8);
    default:
      return "XXXXXX";  // the password is never shown
  }
}

// The full width is cleared first, since a shorter value would leave the end of the typed text
// standing.
void show_value(MenuState& state, int which) {
  const SignInField& f = kFields[which];
  state.ui.locate(f.row, kValueColumn);
  state.ui.clear_characters(f.width);
  state.ui.print_at(f.row, kValueColumn, current_value(state.session, which), Colour::kData);
}

// Only the first character counts, in capitals: "c" is tried as drive C. The session is changed
// only after both checks, so a refused letter leaves the old drive in force.
bool accept_data_drive(MenuState& state, const std::string& typed) {
  char letter = to_upper(typed)[0];
  if (letter < 'A' || letter > 'Z') {
    state.ui.message("Invalid Data Drive");
    return false;
  }
  if (state.session.drive_kind(letter) == 0) {
    state.ui.message(std::string("Drive ") + letter + " Not in System");
    return false;
  }
  state.session.set_ses(ses::kDataDrive, letter);
  return true;
}

bool accept_company_code(MenuState& state, const std::string& code, bool kept_default) {
  if (!company_code_valid(code, kept_default)) {
    state.ui.message("Invalid Company Code");
    return false;
  }
  state.session.set_ses_text(ses::kCompanyCode, code, 6);
  return true;
}

void store_password(MenuState& state, const std::string& typed) {
  state.session.set_ses_text(ses::kPassword, scramble_password(typed), kPasswordWidth);
}

// The normalised text is stored, not the typed one: "1-5-27" becomes "01/05/27", which fills the 8
// characters current_value reads back.
bool accept_date(MenuState& state, int which, const std::string& typed) {
  std::optional<std::string> date = normalised_date(typed);
  if (!date) {
    state.ui.message(which == kAsOfDate ? "Invalid As-of Date" : "Invalid Today's Date");
    return false;
  }
  state.session.set_ses_text(which == kAsOfDate ? ses::kAsOfDate : ses::kTodayDate, *date, 8);
  return true;
}

// Checks and stores what the field gave; false when the field is asked again.
bool accept(MenuState& state, int which, const FieldResult& result) {
  // kEmpty means the field was left as it stood. Drive and password then keep their stored values,
  // but the code and the dates are still checked, so an unusable default cannot be passed by.
  bool kept = result.exit == exit_code::kEmpty;
  switch (which) {
    case kDataDrive:
      return kept || accept_data_drive(state, result.text);
    case kCompanyCode:
      return accept_company_code(state, to_upper(result.text), kept);
    case kPassword:
      if (!kept) store_password(state, result.text);
      return true;
    default:
      return accept_date(state, which, result.text);
  }
}

std::string rule_of(int which) {
  switch (which) {
    case kDataDrive:
      return std::string(field_rule::kDataDrive);
    case kCompanyCode:
      return std::string(field_rule::kCompanyCode);
    case kPassword:
      return std::string(field_rule::kPassword);
    default:
      return field_rule::date();
  }
}

FieldResult read_field(MenuState& state, int which) {
  const SignInField& f = kFields[which];
  state.ui.colour(Colour::kData);
  // Has to come before the field call, as it describes the field read next.
  state.ui.describe_next_field({rule_of(which), {}, {}});
  if (f.with_default)
    return state.ui.field_default_at(f.row, kValueColumn, f.type, f.width,
                                     current_value(state.session, which));
  return state.ui.field_at(f.row, kValueColumn, f.type, f.width);
}

}  // namespace

// Going back from the data drive makes which -1 and ends the loop, leaving earlier accepted values
// in the session. Starting at the company code still lets the operator step back to the drive.
void edit_sign_in(MenuState& state, SignInStart start) {
  int which = start == SignInStart::kDataDrive ? kDataDrive : kCompanyCode;
  while (which >= 0 && which < kFieldCount) {
    FieldResult result = read_field(state, which);
    if (result.exit == exit_code::kBack) {
      // What was typed before going back is dropped: the stored value is drawn over it.
      show_value(state, which);
      --which;
      continue;
    }
    if (result.exit != exit_code::kEntered && result.exit != exit_code::kEmpty) {
      show_value(state, which);
      continue;
    }
    bool accepted = accept(state, which, result);
    // Drawn either way: an accepted value appears in its stored form, a refused one gives way to
    // the previous value.
    show_value(state, which);
    if (accepted) ++which;
  }
  // What a write cut off on the drive signed into left is settled now,
  // before any of its files is shown; a write that cannot be finished yet
  // names the drive to bring back.
  if (which == kFieldCount) no_unfinished_write(state.ui, state.session.data_drive(), true);
}

}  // namespace arbill::menu
