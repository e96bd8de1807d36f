#pragma once
// Asking a terminal too small for the screen to grow, with the window-size
// request of xterm (CSI 8 ; rows ; columns t) that VTE-based and other
// terminals honour too, and giving the old size back when the program ends.

#include <string>
#include <string_view>

namespace dos::detail {

// Whether the request can work here: not inside tmux, which swallows it and
// keeps its pane's size, nor on the Linux console, which has no window.
[[nodiscard]] bool MayRequestSize(std::string_view term, bool insideTmux);

// The request for a window of columns x rows.
[[nodiscard]] std::string SizeRequest(int columns, int rows);

// Asks the taken terminal, columns x rows now, for at least minColumns x
// minRows and waits a short while for it to change; columns and rows are
// then its size. When it changed, the old size is given back at the end,
// unless the terminal has been resized again by then.
void RequestSize(int& columns, int& rows, int minColumns, int minRows);

// Each later measurement of the terminal: a size set since the request is
// the player's, kept at the end.
void SizeMeasured(int columns, int rows);

}  // namespace dos::detail
