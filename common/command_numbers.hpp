// The command numbers of the queue, as the operator types them on the menu
// and as a queue entry holds them. Each program names a command through
// these only.
#pragma once

namespace arbill::command {

constexpr int kEnterInvoiceRegister = 11;
constexpr int kEnterCashReceipts = 12;
constexpr int kEnterGeneralJournal = 13;
constexpr int kRepetitiveCharges = 14;
constexpr int kPrintInvoiceRegister = 21;
constexpr int kPrintCashReceiptsJournal = 22;
constexpr int kPrintGeneralJournal = 23;
constexpr int kPostLedger = 31;
constexpr int kFinanceCharges = 32;
constexpr int kGeneralLedger = 33;
constexpr int kMailingLabels = 34;
constexpr int kPrintLedger = 35;
constexpr int kAgedReceivables = 36;
constexpr int kAccountAnalysis = 37;
constexpr int kStatements = 38;
constexpr int kEndOfPeriod = 41;
constexpr int kTransfer = 51;
constexpr int kCreateCompany = 71;
constexpr int kEditAccounts = 72;
constexpr int kPrintSchedules = 73;
constexpr int kChangeCompanyCode = 74;
constexpr int kDivideCustomers = 75;

// The maintenance commands start with create company.
constexpr int kFirstMaintenance = kCreateCompany;

}  // namespace arbill::command
