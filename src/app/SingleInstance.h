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

// The lock file the last claim took, or found held by the running copy; ""
// when it had none.
std::string Lock_File_In_Use();

// Where the copy that holds `lockFile` listens to be brought forward.
std::string Wake_Address(const std::string& lockFile);

// For a copy that may not run: asks the running one to bring its window
// forward, through Wake_Address(Lock_File_In_Use()). Returns at once, and
// quietly when nothing listens there.
void Wake_Running_Copy();

}  // namespace kelvo
