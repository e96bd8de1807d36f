#pragma once
// The colour editor of /COLOR, which saves QUARVEL.CLR.

void RunColorEditor();
