#pragma once
// Turns a failed operation on the title picture's file into its message.

// The operations on the picture file, numbered as their messages are.
enum class PictureFileOp : int {
  Open = 1,
  Close = 2,
  Read = 3,
};

// Nothing when ioResult is 0 (the DOS error number the operation returned);
// otherwise FatalError with the operation's message and the picture's name.
void CheckFileIo(PictureFileOp kind, int ioResult);
