#pragma once
// The video adapter: BIOS modes, palette and colour registers, the VGA ports
// the title picture programs, video memory, and a renderer to RGB.
//
// The adapter is a VGA. Modes 03h and 07h are the text screen (screen.h);
// 04h (320 x 200, 2 bits a pixel) and 06h (640 x 200, 1 bit) are CGA's, their
// memory at B800h in two interleaved banks (even rows at 0, odd rows at 2000h,
// 80 bytes a row); 10h (640 x 350) and 12h (640 x 480) are 16-colour planar,
// four planes of 80 bytes a row behind segment A000h, a CPU write going to
// every plane enabled in the sequencer's map mask (write mode 0, no
// set/reset, rotation, logic or bit mask); 13h (320 x 200) is 256-colour, one
// byte a pixel, linear at A000h. Colour path: in 04h, 06h, 10h and 12h a
// pixel value (2, 1 or 4 bits) selects one of the 16 palette registers
// (1002h), whose 6-bit value selects an entry of the 256-entry DAC (1012h, 6
// bits a component; colour select is 0); in 13h the pixel value selects the
// DAC entry directly. A mode set loads the VGA BIOS defaults: in 10h and 12h
// the palette registers 00 01 02 03 04 05 14 07 38..3F and a DAC whose
// entries 0..63 are the 64 EGA colours (index bits rgbRGB), so a register
// value reads as an EGA colour as on an EGA; in the 200-line modes 04h
// (00 13 15 17 02 04 06 07 10..17) and 06h (00 and 17 for the rest) a DAC
// that reads its index as CGA colour rgbI (bits 0..2, intensity bit 4, colour
// 6 brown); in 13h the standard 256 colours. Rendering scales a 6-bit
// component v to 8 bits as v * 4 + v / 16.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dos {

// Interrupt 10h function 00h / 0Fh. Text modes 03h and 07h clear the text
// screen; every mode set clears video memory and loads the mode's default
// palette. Modes the adapter does not have are ignored, as by a BIOS.
void BiosSetVideoMode(std::uint8_t mode);
std::uint8_t BiosGetVideoMode();
bool IsTextMode();  // mode 03h or 07h

// Interrupt 10h function 1002h: 16 palette registers and the border
// (overscan) register; function 1009h reads them back. Values are 6 bits.
void BiosSetPaletteRegisters(const std::uint8_t (&registers)[17]);
void BiosGetPaletteRegisters(std::uint8_t (&registers)[17]);
// Interrupt 10h function 1012h: `count` colour registers (DAC entries) from
// `first`, three bytes (red, green, blue; 6 bits each) per entry; function
// 1017h reads them back. Entries past 255 are ignored.
void BiosSetColorRegisters(int first, int count, const std::uint8_t* rgb);
void BiosGetColorRegisters(int first, int count, std::uint8_t* rgb);

// I/O ports: the sequencer (index 3C4h, data 3C5h; map mask is index 2) and
// the graphics controller (index 3CEh, data 3CFh; mode is index 5, read map
// select index 4). Other ports are ignored on output and read as FFh.
void PortOut(std::uint16_t port, std::uint8_t value);
std::uint8_t PortIn(std::uint16_t port);

// CPU access to video memory (one block copy). Only the window of the
// current mode answers: A000h (64 KB) in 10h, 12h and 13h, B800h (32 KB) in
// 04h and 06h; bytes outside it are dropped on write and read as FFh. Reads
// in the planar modes come from the plane in the read map select.
void VideoMemoryWrite(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* bytes,
                      std::size_t count);
std::uint8_t VideoMemoryRead(std::uint16_t segment, std::uint16_t offset);

// The current graphics mode's picture as 8-bit RGB triples, row by row; an
// empty image (0 x 0) in the text modes, which the text screen shows.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3
};
RgbImage RenderVideo();

// Counts every change that can alter the rendered picture (mode, palette,
// memory), so a display need only render again when it moved.
std::uint64_t VideoChangeCount();

// The display is monochrome (or colour again): the text mode becomes 07h,
// and a request for 03h sets 07h, as on a monochrome adapter. The graphics
// modes stay; the display shows them in grey.
void SetMonochromeDisplay(bool monochrome);

// Back to the power-on adapter (mode 03h, colour); part of the machine reset.
void ResetVideo();

}  // namespace dos
