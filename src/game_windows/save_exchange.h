// The settings window's export and import of the save: the file goes out through the
// platform's file exchange (a folder on the desktop, a download in the browser), and a file
// that comes back replaces the progress only after the player confirms it in UINotice.
#pragma once

#include "platform/services/file_exchange.h"

namespace SaveExchange {

// Writes the current record to a file and says where it went (a message box: a path is long).
void Export();
// Asks for a file; a usable one is offered in a confirmation window, anything else is
// refused with a tip (none found: a message naming the folder to put one in). Nothing
// changes before the player's OK.
void Import();
// What Import does with the file it got (the browser hands it over in a later frame).
void OfferImport(const reef::PickedFile& file);

}  // namespace SaveExchange
