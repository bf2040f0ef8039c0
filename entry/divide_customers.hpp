// Command 75, dividing customers onto a new data disk.
#pragma once

#include "company.hpp"
#include "program.hpp"

namespace arbill::entry {

[[noreturn]] void run_divide_customers(Program& program, Company& company);

}  // namespace arbill::entry
