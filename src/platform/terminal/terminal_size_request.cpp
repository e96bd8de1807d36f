/*
 * Asks the terminal to grow to a minimum size and sets up the return to its old size at the
 * program's end. RequestSize needs the terminal taken first, since it polls the session's wake
 * descriptor. It records the size it got, and SizeMeasured cancels the return once a later
 * measurement differs from that.
 */
#include "platform/terminal/terminal_size_request.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/terminal/terminal_session.h"

namespace dos::detail {

namespace {

// Long enough for a terminal at the other end of an ssh connection.
constexpr auto ResizeWait = std::chrono::milliseconds(500);

// The size the request gave, while its old size is to be given back.
int grantedColumns = 0;
int grantedRows = 0;

}  // namespace

bool MayRequestSize(std::string_view term, bool insideTmux) {
  return !insideTmux && !term.starts_with("tmux") && term != "linux" && !term.starts_with("linux-");
}

// Rows come before columns: 80 x 25 gives ESC [8;25;80t.
std::string SizeRequest(int columns, int rows) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

void RequestSize(int& columns, int& rows, int minColumns, int minRows) {
  const int oldColumns = columns;
  const int oldRows = rows;
  // Neither side shrinks: 100 x 20 with a minimum of 80 x 25 asks for 100 x 25.
  const int wantColumns = std::max(columns, minColumns);
  const int wantRows = std::max(rows, minRows);
  WriteAll(STDOUT_FILENO, SizeRequest(wantColumns, wantRows));
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + ResizeWait;
  while (columns < wantColumns || rows < wantRows) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) break;
    pollfd wake{TerminalWakeFd(), POLLIN, 0};
    // A signal may interrupt poll; the next round works out the time left again and finds the pipe
    // readable.
    if (poll(&wake, 1, static_cast<int>(left)) <= 0) continue;
    // Drains the pipe, or the next poll would return at once.
    static_cast<void>(TakeTerminalChanged());
    static_cast<void>(TerminalSize(columns, rows));
  }
  // Growth short of the minimum still counts as a change to undo.
  if (columns == oldColumns && rows == oldRows) return;
  grantedColumns = columns;
  grantedRows = rows;
  SetEndSequence(SizeRequest(oldColumns, oldRows));
}

void SizeMeasured(int columns, int rows) {
  if (grantedColumns == 0 || (columns == grantedColumns && rows == grantedRows)) return;
  grantedColumns = 0;
  grantedRows = 0;
  SetEndSequence({});
}

}  // namespace dos::detail
