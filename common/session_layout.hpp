// Byte offsets of the session block: the header at the far pointer, the
// system record (record 1) and the session record (record 3). Every program
// reaches the block through these names only.
#pragma once

namespace arbill::layout {

// The far pointer of the PC's inter-application area: a word holding the
// offset of the session header within the segment.
constexpr int kFarPointer = 0x4F0;
constexpr int kSegmentSize = 65536;

namespace header {
constexpr int kSignature = 0;        // "TXM"
constexpr int kServiceTable = 3;     // word
constexpr int kDirectory = 7;        // word: offset P of the record count byte
constexpr int kExecCode = 10;
constexpr int kMode = 12;            // 1: supervisor services present
constexpr int kExecWord1 = 13;
constexpr int kExecWord2 = 15;
constexpr int kExecWord3 = 17;
constexpr int kExecPath = 21;        // 13 characters, zero byte after a shorter path
constexpr int kExecPathWidth = 13;
constexpr int kExecArguments = 34;   // zero-terminated
constexpr int kOsMajor = 62;
constexpr int kOsMinor = 63;
constexpr int kSpeed = 81;           // word: screen scroll speed calibration
constexpr int kKeyPrefix = 83;       // length-prefixed, at most 5 characters
constexpr int kMemory = 89;          // word: 16-byte paragraphs
// The printer item table follows the memory word, which takes bytes 89 and
// 90; a table from byte 90 would overwrite the memory's high byte.
constexpr int kPrinterItems = 91;    // ten item codes
constexpr int kPrinterRows = 101;    // ten screen rows
constexpr int kExportSelection = 120;
constexpr int kSize = 128;
}  // namespace header

namespace sys {
constexpr int kLength = 0;
constexpr int kProgramMedia = 1;
constexpr int kProgramDrive = 2;
constexpr int kLabelColour = 3;
constexpr int kHeadingColour = 4;
constexpr int kDataColour = 5;
constexpr int kPaperColour = 6;
constexpr int kInverseColour = 7;
constexpr int kScreenWidth = 8;
constexpr int kDisplayMode = 9;
constexpr int kPathSeparator = 10;
constexpr int kDriveTable = 14;      // 26 bytes, A..Z
constexpr int kMessageRow = 41;
constexpr int kProgramName = 43;     // length-prefixed, at most 15 characters
constexpr int kExtendedKey = 59;
constexpr int kFunctionKeyOffset = 60;
constexpr int kKeyName = 61;         // length-prefixed, at most 11 characters
constexpr int kDisplayLimit = 73;
constexpr int kFilled = 74;
constexpr int kSharedData = 75;
constexpr int kSize = 76;
}  // namespace sys

constexpr int kLinkRecordSize = 10;

// Record numbers of the record directory.
namespace record {
constexpr int kSystem = 1;
constexpr int kLink = 2;
constexpr int kSession = 3;
constexpr int kDirectory = 4;  // while a company's directory is loaded
}  // namespace record

namespace ses {
constexpr int kCompanyCode = 0;      // 6
constexpr int kAsOfDate = 6;         // 8, "MM/DD/YY"
constexpr int kTodayDate = 14;       // 8
constexpr int kTitleLength = 22;
constexpr int kDiagnostic = 23;
constexpr int kScreenWidth = 24;
constexpr int kPrinterIdLength = 25;
constexpr int kColourCopies = 26;    // copies of system bytes 3-6
constexpr int kEdition = 30;         // 2
constexpr int kInverseCopy = 31;
constexpr int kUpperCase = 32;
constexpr int kBaudRate = 33;        // word
constexpr int kPrinterValue2 = 35;
constexpr int kPrinterValue1 = 36;
constexpr int kCrLfOption = 37;
constexpr int kTopOfForm = 38;
constexpr int kLineAdvance = 39;
constexpr int kPrinterType = 40;
constexpr int kLinesPerPage = 41;
constexpr int kLeftMargin = 42;
constexpr int kOutputDevice = 43;
constexpr int kControlCount = 44;
constexpr int kControlCharacters = 45;  // 5
constexpr int kMenu = 51;
constexpr int kDirectoryLoaded = 52;
constexpr int kVersion = 53;         // character, number, number
constexpr int kDisplayModeCopy = 56;
constexpr int kProgramMediaCopy = 57;
constexpr int kProgramDriveCopy = 58;
constexpr int kDataDrive = 59;
constexpr int kCurrentCommand = 60;  // a queue entry: class, command, option
constexpr int kQueue = 63;           // 14 further entries
constexpr int kNextCommand = 64;     // command number of the next queue entry
constexpr int kQueueEntries = 14;
constexpr int kQueueMoveEnd = 104;   // last byte moved down by the queue runner
constexpr int kQueueClearEnd = 105;  // last byte FLUSH clears
constexpr int kPrinterId = 106;      // 70
constexpr int kTitle = 176;          // 70
constexpr int kPassword = 246;       // 6
constexpr int kDirectoryCapacity = 260;  // word
constexpr int kReserved = 262;
constexpr int kQueueFlag = 263;
constexpr int kSize = 270;
}  // namespace ses

constexpr int kEditionNumber = 2;
constexpr int kDirectoryCapacityEntries = 4230;

}  // namespace arbill::layout
