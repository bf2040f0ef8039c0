// The checks the queue runner makes before it starts end-of-period
// processing (command 41): the refusals, the three cautions in their order,
// GO and function key 1 at each, and a period ready to close.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

// What the period holds; every caution is due by default.
struct Period {
  int journal_state = journal_state::kPosted;
  int posting_flags = 0;
  int transfer_flag = 0;
  bool repetitive_charges = true;
  bool customers = true;
  int finance_charge_account = 4500;
  int transfer_configured = 1;
};

void write_period(PostingCompany& company, const Period& period) {
  company.config().numbers[config_number::kFinanceCharge] = period.finance_charge_account;
  company.config().numbers[config_number::kTransfer] = period.transfer_configured;
  company.add_account(4500, "Finance Charge Income");
  if (period.repetitive_charges) company.add_charge(1, 4500, 1000, "Monthly Fee");
  if (period.customers) company.add_customer(101, "Baker Hardware");
  CompanyStatus& status = company.status();
  status.set_item(status_item::kJournalState, period.journal_state);
  status.set_item(status_item::kPostingFlags, period.posting_flags);
  status.set_item(status_item::kTransferFlag, period.transfer_flag);
  company.write();
}

// An installation whose end-of-period program only leaves a mark.
struct EndOfPeriodInstallation {
  EndOfPeriodInstallation() : company(installation) {
    install_stand_in(installation, 'A', "02CLOS.EXE", "echo ran > \"$ARBILL_HOME/clos-ran\"");
  }

  // Queues 41 and 35 and runs them; the keys after answer the checks.
  RunResult run_end_of_period(const std::string& answers) {
    std::string keys = sign_in_keys("ACME01", "SECRET") + queue_keys({"41", "35"}) +
                       run_and_answer_caution({"41", "35"}) + answers;
    RunResult run = installation.run(keys, true);
    EXPECT_EQ(run.status, 3) << all_snaps(run);
    return run;
  }

  bool end_of_period_started() const { return installation.exists("clos-ran"); }

  TestInstallation installation{posting_conf()};
  PostingCompany company;
};

class QueueEndOfPeriodChecks : public ::testing::Test, protected EndOfPeriodInstallation {};

// The checks stopped the command: the rest of the queue went with it and
// the menu shows an empty queue; the files are as they were.
void expect_queue_ended(const RunResult& run) {
  EXPECT_EQ(handoff_snap(run, "02CLOS"), nullptr) << all_snaps(run);
  EXPECT_EQ(handoff_snap(run, "02REPTS"), nullptr) << "the command after 41 is dropped";
  const Snap* menu = handoff_snap(run, "02MNU", 1);
  ASSERT_NE(menu, nullptr) << all_snaps(run);
  EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << run.last().text();
}

enum class Caution { kRepetitiveCharges, kFinanceCharges, kTransfer };

// The caution screen of a snap: its title, its text and the line to answer.
void expect_caution(const Snap& snap, Caution caution) {
  EXPECT_EQ(snap.row(1), centred("A/R - Process End-of-Period")) << snap.text();
  EXPECT_EQ(snap.row(2), centred("Company Code: (C) ACME01"));
  EXPECT_EQ(snap.row(4), "") << "the queue contents are cleared";
  EXPECT_EQ(snap.at(6, 35, 9), " CAUTION ");
  std::vector<std::string> lines;
  int column = 22;
  switch (caution) {
    case Caution::kRepetitiveCharges:
      lines = {"Repetitive  charges  have not been", "entered  for this period.   If you",
               "wish to proceed with End-of-Period", "processing, enter 'GO'."};
      break;
    case Caution::kFinanceCharges:
      lines = {"Finance  charges   have  not  been", "posted  for  this  period.  If you",
               "wish to proceed with End-of-Period", "processing, enter 'GO'."};
      break;
    case Caution::kTransfer:
      column = 23;
      lines = {"You   have  not  yet transferred", "accounts to  G/A.   If  you wish",
               "to  proceed  with  End-of-Period", "processing without transferring,",
               "enter 'GO'."};
      break;
  }
  int row = 8;
  for (const std::string& line : lines) EXPECT_EQ(snap.row(row++), std::string(column, ' ') + line);
  EXPECT_EQ(snap.row(row++), "");
  EXPECT_EQ(snap.row(row++), std::string(column, ' ') + "           Otherwise,");
  EXPECT_EQ(snap.at(16, 23, 9), "press F1 ");
}

TEST_F(QueueEndOfPeriodChecks, TheThreeCautionsInOrderEachPassedWithGo) {
  write_period(company, Period{});
  RunResult run = run_end_of_period("{SNAP}GO{ENTER}{SNAP}GO{ENTER}{SNAP}GO{ENTER}");
  ASSERT_GE(run.snaps.size(), 3u);
  size_t first = 0;
  while (first < run.snaps.size() && run.snaps[first].at(6, 35, 9) != " CAUTION ") ++first;
  ASSERT_LE(first + 3, run.snaps.size()) << all_snaps(run);
  expect_caution(run.snaps[first], Caution::kRepetitiveCharges);
  expect_caution(run.snaps[first + 1], Caution::kFinanceCharges);
  expect_caution(run.snaps[first + 2], Caution::kTransfer);
  EXPECT_TRUE(end_of_period_started()) << all_snaps(run);
  EXPECT_NE(handoff_snap(run, "02REPTS"), nullptr) << "the queue goes on after 41";
}

// Function key 1 at any caution ends the queue; the cautions before it were
// passed with GO.
TEST_F(QueueEndOfPeriodChecks, FunctionKey1AtACautionEndsTheQueue) {
  for (int at = 0; at < 3; ++at) {
    SCOPED_TRACE("at caution " + std::to_string(at + 1));
    EndOfPeriodInstallation fresh;
    write_period(fresh.company, Period{});
    std::vector<std::vector<uint8_t>> before = data_file_bytes(fresh.company);
    std::string answers;
    for (int go = 0; go < at; ++go) answers += "GO{ENTER}";
    RunResult run = fresh.run_end_of_period(answers + "{F1}");
    expect_queue_ended(run);
    EXPECT_FALSE(fresh.end_of_period_started());
    expect_data_files_unchanged(fresh.company, before);
  }
}

// Only "GO" as typed passes a caution: small letters, one letter, an empty
// ENTER ask again, and the answer line is drawn afresh.
TEST_F(QueueEndOfPeriodChecks, OnlyGoInCapitalsPasses) {
  write_period(company, Period{.posting_flags = 1, .transfer_flag = 1});
  RunResult run = run_end_of_period("go{ENTER}{SNAP}G{ENTER}{ENTER}{SNAP}GO{ENTER}");
  std::vector<const Snap*> asked_again;
  for (const Snap& snap : run.snaps)
    if (snap.handoff().empty()) asked_again.push_back(&snap);
  ASSERT_GE(asked_again.size(), 2u) << all_snaps(run);
  for (size_t i = 0; i < 2; ++i) {
    expect_caution(*asked_again[i], Caution::kRepetitiveCharges);
    EXPECT_EQ(asked_again[i]->row(16), std::string(23, ' ') + "press F1") << asked_again[i]->text();
  }
  EXPECT_TRUE(end_of_period_started()) << all_snaps(run);
}

// The cautions that are not due are not shown: each row names what makes
// all three pass, and end-of-period starts at once.
TEST_F(QueueEndOfPeriodChecks, NoCautionWhenNoneIsDue) {
  struct Case {
    const char* name;
    Period period;
  };
  for (const Case& c : {
           Case{"both posted and transferred", {.posting_flags = 3, .transfer_flag = 1}},
           Case{"no charges, no finance charges, no transfer",
                {.repetitive_charges = false,
                .finance_charge_account = 0,
                .transfer_configured = 0}},
           Case{"no charges whatever item 6 holds",
                {.posting_flags = 1, .repetitive_charges = false, .transfer_configured = 0}},
           Case{"no finance-charge account whatever item 6 holds",
                {.posting_flags = 2, .finance_charge_account = 0, .transfer_configured = 0}},
       }) {
    SCOPED_TRACE(c.name);
    EndOfPeriodInstallation fresh;
    write_period(fresh.company, c.period);
    RunResult run = fresh.run_end_of_period("");
    EXPECT_TRUE(fresh.end_of_period_started()) << all_snaps(run);
    EXPECT_NE(handoff_snap(run, "02REPTS"), nullptr) << "the queue goes on after 41";
    for (const Snap& snap : run.snaps) EXPECT_NE(snap.at(6, 35, 9), " CAUTION ") << snap.text();
  }
}

// Entries made since the last posting refuse the command even when every
// caution would pass: the refusal screen, the message, the queue ended.
TEST_F(QueueEndOfPeriodChecks, UnpostedEntriesRefuseTheCommand) {
  write_period(company, Period{.journal_state = journal_state::kEntriesAppended,
                               .posting_flags = 3,
                               .transfer_flag = 1});
  std::vector<std::vector<uint8_t>> before = data_file_bytes(company);
  RunResult run = run_end_of_period("{SNAP}{ENTER}");
  const Snap* refusal = nullptr;
  for (const Snap& snap : run.snaps)
    if (message_of(snap) == "Error: Journal Entries Have Been Made") refusal = &snap;
  ASSERT_NE(refusal, nullptr) << all_snaps(run);
  EXPECT_EQ(refusal->row(1), centred("A/R - Process End-of-Period"));
  const char* lines[] = {
      " The  End-of-Period  command  cannot",
      " be executed because journal entries",
      " have  been  made  but have not been",
      " posted.",
      "",
      " Before executing  the End-of-Period",
      " command, you must first 'post'.",
  };
  int row = 5;
  for (const char* line : lines) {
    std::string expected = *line ? std::string(21, ' ') + line : "";
    EXPECT_EQ(refusal->row(row++), expected) << refusal->text();
  }
  expect_queue_ended(run);
  EXPECT_FALSE(end_of_period_started());
  expect_data_files_unchanged(company, before);
}

TEST_F(QueueEndOfPeriodChecks, CompanyWithoutCustomersIsRefused) {
  write_period(company, Period{.posting_flags = 3, .transfer_flag = 1, .customers = false});
  RunResult run = run_end_of_period("{SNAP}{ENTER}");
  EXPECT_TRUE(showed_message(run, "No Customers in A/R Ledger")) << all_snaps(run);
  expect_queue_ended(run);
  EXPECT_FALSE(end_of_period_started());
}

}  // namespace
}  // namespace arbill::e2e
