#pragma once
// The framed panel behind the wizard's one-line text fields (IPX port, number
// to dial). Leaves the cursor where the prompt begins, in the prompt's colour.

void DrawTextFieldPanel();
