// The files the PDF printer makes in its folder: each one new, never
// written over a file that is there, whoever made it. A file is written
// whole beside its name and takes the name only once it is safely down, so
// a full disk or a kill leaves no half file under it; a name that is taken
// gives way to the next of "NAME-2", "NAME-3", ...
#pragma once

#include <string>
#include <string_view>

namespace arbill::print_files {

// The file name of a report's files: the company, what it is and the date
// ("ACME01", "36", "2027-01-31" -> "ACME01-36-2027-01-31"); no date, none.
std::string file_stem(std::string_view company, std::string_view what, std::string_view date);

// Makes a new file in the folder holding the bytes, named stem + extension
// (".pdf"), or the first of stem-2, stem-3, ... still free. True with the
// name it took (without the folder), else false with the reason.
bool make_new_file(const std::string& folder, const std::string& stem, const std::string& extension,
                   std::string_view bytes, std::string& made, std::string& error);

// Standard input read to its end; false when it holds more than limit bytes
// or cannot be read.
bool read_standard_input(size_t limit, std::string& bytes);

}  // namespace arbill::print_files
