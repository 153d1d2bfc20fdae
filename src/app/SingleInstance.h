// One running copy of the program at a time.
#pragma once

#include <string>

namespace kelvo {

// Takes the program's lock and keeps it until the process ends, however it
// ends (the system drops the lock of a crashed or killed copy). False when
// another running copy holds it. `lockFile` defaults to a file in the user's
// runtime folder.
bool Claim_Single_Instance(const std::string& lockFile = {});

}  // namespace kelvo
