// One running copy of the program at a time.
#pragma once

#include <string>
#include <vector>

namespace kelvo {

// The lock files to try, in turn, each in a folder of this account's own: the
// user's runtime folder ($XDG_RUNTIME_DIR) when it is set, then a per-user
// folder in /tmp (/tmp/kelvo-<uid>), then one in the user's cache folder
// ($XDG_CACHE_HOME/kelvo, ~/.cache/kelvo).
std::vector<std::string> Default_Lock_Files();

// Takes the program's lock in the first of `lockFiles` that can be used and
// keeps it until the process ends, however it ends (the system drops the lock
// of a crashed or killed copy). A lock file is used only in a private folder:
// a real folder (no link) of this account's, which is made (0700) when
// missing and closed to other accounts when it is not; a folder of another
// account's is passed over, and so is a lock file that is not this
// account's own regular file, so no other account can plant or hold the
// lock. False when another running copy holds it; true too when no lock file
// can be used at all, as refusing to start would be worse
// (No_Lock_Notice then says so).
bool Claim_Single_Instance(const std::vector<std::string>& lockFiles = Default_Lock_Files());

// The lock file the last claim took, or found held by the running copy; ""
// when it had none.
std::string Lock_File_In_Use();

// After a claim that found no lock file to use: what the user is to be told,
// in French, naming the folders tried. "" when a lock was taken.
std::string No_Lock_Notice();

// Where the copy that holds `lockFile` listens to be brought forward: beside
// it, in the same private folder.
std::string Wake_Address(const std::string& lockFile);

// For a copy that may not run: asks the running one to bring its window
// forward, through Wake_Address(Lock_File_In_Use()). Returns at once, and
// quietly when nothing listens there.
void Wake_Running_Copy();

}  // namespace kelvo
