#pragma once
// The colour editor of /COLOR, which saves QUARVEL.CLR.

// Edits the scheme in place on the sample screen; returns with the screen
// cleared to white on black.
void RunColorEditor();
// Writes SlotCount bytes, slot 1 first, to QUARVEL.CLR in the start directory.
void SaveColorFile();
