// One running copy of the program at a time.
#pragma once

#include <string>
#include <vector>

namespace kelvo {

// The lock files to try, in turn: one in the user's runtime folder
// ($XDG_RUNTIME_DIR) when it is set, then a per-user one in /tmp.
std::vector<std::string> Default_Lock_Files();

// Takes the program's lock in the first of `lockFiles` that can be opened (its
// folder is made, private, when missing) and keeps it until the process ends,
// however it ends (the system drops the lock of a crashed or killed copy).
// False when another running copy holds it; true too when no lock file can be
// opened at all, as refusing to start would be worse.
bool Claim_Single_Instance(const std::vector<std::string>& lockFiles = Default_Lock_Files());

}  // namespace kelvo
