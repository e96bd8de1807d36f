/*
 * Steps through the built-in presets by key, showing each one live on the sample screen. Each pass
 * loads a preset into ColorScheme, draws the sample from it and acts on one key. The loop ends
 * with D or Esc, and the scheme last shown stays in ColorScheme.
 */
#include "ui/color_presets.h"

#include "common/file_exists.h"
#include "common/program_dir.h"
#include "platform/bios/keyboard.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"
#include "ui/color_editor.h"
#include "ui/color_sample.h"
#include "ui/color_scheme.h"

void ChooseColorPreset() {
  std::size_t preset = 1;
  bool customised = false;
  bool done = false;
  while (!done) {
    // After the editor has run, ColorScheme holds the user's own colours, and reloading the preset
    // here would wipe them. N or P clears the flag and so drops those edits.
    if (!customised) {
      ColorScheme.Slot = NumberedSlots(ColorPresets[preset - 1]);
    }
    DrawColorSample("Use N,P to select or C to make your own, and D when finished.", 0);
    DrawKeyLine("    Quarvel Color Menu - Select one: (N)ext (P)revious (C)ustomize (D)one ",
                {{'N', 39}, {'P', 46}, {'C', 57}, {'D', 69}});
    switch (dos::ReadKey()) {
      case 'N':
      case 'n':
        // Presets count from 1 to 6 and wrap: N on 6 gives 1, P on 1 gives 6.
        preset = preset == 6 ? 1 : preset + 1;
        customised = false;
        break;
      case 'P':
      case 'p':
        preset = preset == 1 ? 6 : preset - 1;
        customised = false;
        break;
      case 'C':
      case 'c':
        RunColorEditor();
        customised = true;
        break;
      case 'D':
      case 'd':
      case 27: {
        const std::string path = HomeFile("quarvel.clr");
        // Erasing a file that does not exist would reach CheckIo as an error, hence the test
        // first.
        if (FileExists(path)) dos::CheckIo(dos::FileErase(path), "erasing QUARVEL.CLR");
        done = true;
        break;
      }
      default:
        break;
    }
  }
}
