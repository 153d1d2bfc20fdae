// Handing a document to the desktop, and learning when the desktop could not
// open it.
#pragma once

#include <QString>
#include <functional>

class QObject;

namespace kelvo {

// Opens the document at `path` with the desktop's program for its type;
// calls `failed` on the user-interface thread when none could.
using DocumentOpener = std::function<void(const QString& path, std::function<void()> failed)>;

// The desktop's opener, xdg-open, given the document's address as one
// argument, without a shell. It fails when xdg-open is missing or ends with
// an error (no program for the type, the document unreadable); its own
// messages are not passed on. Its processes belong to `owner`.
DocumentOpener Desktop_Opener(QObject* owner);

}  // namespace kelvo
