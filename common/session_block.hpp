// A fresh session block as every run of the system starts with it: the
// header, the record directory holding the system record alone, and the
// system record filled from the installation.
#pragma once

#include "installation.hpp"
#include "session.hpp"

namespace arbill {

// Clears the whole segment and lays the block out in it.
void lay_out_session_block(Session& session, const Installation& installation);

}  // namespace arbill
