#pragma once
// The two full-screen file browsers over FileListState. The caller has
// scanned BrowseDir with the matching scan and set MenuItemCount to
// FileCount. After Enter on a file: BrowseDir + "\" + the padded entry, with
// MenuChoice its index; after Esc: BrowseDir + "\", MenuChoice 0 and
// MenuEscaped set.

#include "platform/text/pstring.h"

String255 BrowseWads();
String255 BrowseDehs();
