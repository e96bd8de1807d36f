#pragma once
// Texts that come from the player, the configuration or the command line end
// up in DOOM's command, in DOOMTMP.BAT and DOOMRUN.BAT, which the command
// interpreter runs, and in DOOMREP.TXT. These keep them from adding a line, a
// redirection or a pipe there, from being read as a parameter, and a value
// that DOOM takes as one argument from becoming two.

#include <string>
#include <string_view>

// The text without control characters (below 32, and 127) and without the
// characters a DOS shell takes as redirection or pipe: < > |. What stays can
// stand in a command line, a batch file or a response file alike.
std::string CommandSafeText(std::string_view text);

// CommandSafeText, and every '%' doubled: a line of a batch file, where a
// DOS shell reads "%%" as one '%' and a lone '%' as the start of a parameter.
std::string BatchSafeText(std::string_view text);

// CommandSafeText without blanks: a value that DOOM takes as one argument
// (the IPX port, the number to dial, DOOM's directory, a WAD path). A modem
// ignores blanks in a number; a DOS path never holds one.
std::string OneArgumentText(std::string_view text);
