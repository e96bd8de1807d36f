/*
 * Returns at once when the result is 0 and otherwise ends the program with a message that names
 * the picture.
 */
#include "setup/picture_file_check.h"

#include <string>

#include "setup/fatal_error.h"
#include "setup/title_picture_state.h"

void CheckFileIo(PictureFileOp kind, int ioResult) {
  if (ioResult == 0) return;
  const std::string_view name = TitlePicture.FileName.View();
  switch (kind) {
    case PictureFileOp::Open:
      FatalError("Can't open file - " + std::string(name));
    case PictureFileOp::Close:
      FatalError("Error closing file - " + std::string(name) + " - disk may be full");
    case PictureFileOp::Read:
      FatalError("Error reading file - " + std::string(name));
  }
  // Reached only with a value outside the three operations; the cases need no break because
  // FatalError does not return.
  FatalError("Error reading file - " + std::string(name));
}
