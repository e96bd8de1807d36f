#!/usr/bin/env bash
# Writes the fuzz targets' seed inputs into fuzz/seeds/<target>/: a few small
# inputs of each target's format, so that fuzzing starts from the shapes the
# program meets and every seed is replayed by the tests. The seeds are
# committed; run this again after changing a format or adding a target.
set -euo pipefail
cd "$(dirname "$0")/seeds"

# Little-endian words and double words, as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
byte() { printf '\\x%02x' $(($1 & 255)); }
zeros() { head -c "$1" /dev/zero; }
# A length byte and the text, padded with zeros to `room` characters.
text() { printf "$(byte ${#2})%s" "$2"; zeros $(($1 - ${#2})); }

# seed TARGET NAME: standard input becomes fuzz/seeds/TARGET/NAME.
seed() { mkdir -p "$1" && cat >"$1/$2"; }

# A WAD: its kind (IWAD, PWAD), then its lump names, each lump empty.
wad() {
  local kind=$1 count=$(($# - 1)) name
  shift
  printf '%s' "$kind"
  printf "$(le32 $count)$(le32 12)"
  for name in "$@"; do
    printf "$(le32 12)$(le32 0)"
    printf '%s' "$name"
    zeros $((8 - ${#name}))
  done
}

# --- The command interpreter: exit codes, then FUZZ.BAT, SUB.BAT, DOOMTMP.BAT.
printf '\x00@echo off\r\necho one %%1 two %%2\r\n' | seed fuzz_batch_interpreter echo
printf '\x02\x00\xc8@echo off\r\n:LOOP\r\nquarvel STARTUP %%1\r\nif errorlevel 200 goto END\r\ncall doomtmp.bat\r\ngoto LOOP\r\n:END\r\n\x00\x00@echo off\r\ncd \\\r\ndoom -warp 1 1\r\n' |
  seed fuzz_batch_interpreter driver-loop
printf '\x01\x05call sub x\r\nif errorlevel 5 echo five\r\nif not errorlevel 6 goto done\r\n:done\r\n\x00echo in sub %%1\r\nsersetup -com2\r\n' |
  seed fuzz_batch_interpreter call-and-errorlevel
printf '\x00rem a missing label\r\ngoto nowhere\r\necho not reached\r\n' | seed fuzz_batch_interpreter goto-missing
printf '\x00echo before\npause\necho after\n' | seed fuzz_batch_interpreter pause-unix-lines

# --- QUARVEL.CLR: a length, the file's bytes, then the colour editor's keys.
printf '\x09\x71\x72\x73\x74\x75\x76\x77\x78\x79q' | seed fuzz_color_file nine-slots
printf '\x03\x1f\x4e\x70\x20\x20s' | seed fuzz_color_file three-slots-and-save
printf '\x0c\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c' | seed fuzz_color_file longer-than-nine
printf '\x00q' | seed fuzz_color_file empty-file

# --- QUARVEL.CFG: a 558-byte record.
config() { # network com callwaiting version reload lengthbyte
  printf "$(byte $1)$(byte $2)"
  text 20 "IPX1"
  printf "$(byte $3)"
  text 45 "C:\\WADS"
  local i
  for i in 1 2 3 4 5 6 7 8 9; do text 20 "555-010$i"; done
  for i in 1 2 3 4 5 6 7 8 9; do text 20 "Friend $i"; done
  text 45 "C:\\DOOM"
  printf "$(le16 $4)\x01$(byte $5)"
  text 45 "C:\\DEH"
  printf "$(le16 0x000d)$(le16 0)"
  printf '\x71\x72\x73\x74\x75\x76\x77\x78\x79\x00'
}
config 1 2 1 3 1 | seed fuzz_config_reader modem-com2
config 5 5 3 1 7 | seed fuzz_config_reader never-network-reloading
config 1 0 1 3 1 | seed fuzz_config_reader com-port-zero
config 4 4 0 2 1 | seed fuzz_config_reader call-waiting-zero
{ printf '\x03\x05\xff'; zeros 555; } | seed fuzz_config_reader long-length-byte
printf 'short' | seed fuzz_config_reader short-file

# --- Host names of one directory, separated by /.
printf 'DOOM.EXE/doom2.wad/Doom2.WAD/readme.txt' | seed fuzz_dos_names doom-folder
printf 'A Long File Name.wad/a long file name.deh/.hidden/archive.tar.gz' | seed fuzz_dos_names long-names
printf 'caf\xc3\xa9.wad/\xe2\x96\x88\xe2\x96\x88.txt/x*y?.bat' | seed fuzz_dos_names utf8-and-wildcards
printf 'verylongname1.wad/verylongname2.wad/verylongname3.wad/verylongname4.wad/verylongname5.wad/verylongname6.wad' |
  seed fuzz_dos_names numbered-tails

# --- host.ini.
printf '[drives]\nD = /home/me/games\n[commands]\ndoom = /usr/games/chocolate-doom -iwad /usr/share/games/doom/freedoom1.wad\n' |
  seed fuzz_host_ini drives-and-commands
printf '# comment\n; another\n[network]\nport = 2342\njoin = 203.0.113.7:2342\nrole = join\narguments = -extratics 1\n[dosbox]\ncommand = dosbox\n' |
  seed fuzz_host_ini network-and-dosbox
printf '[drives]\nC = /tmp\n' | seed fuzz_host_ini drive-c
printf '[network]\nport = 99999\n' | seed fuzz_host_ini port-too-large
printf 'doom = before any section\n' | seed fuzz_host_ini outside-a-section
printf '[commands]\ndoom = \x1b[2J\r\n' | seed fuzz_host_ini control-characters

# --- IWADs: which game they hold.
wad IWAD PLAYPAL E1M1 THINGS E2M1 | seed fuzz_iwad_game doom
wad IWAD PLAYPAL MAP01 THINGS MAP02 | seed fuzz_iwad_game doom2
wad IWAD PLAYPAL COLORMAP | seed fuzz_iwad_game no-levels
{ printf 'IWAD'; printf "$(le32 1000)$(le32 4000000)"; } | seed fuzz_iwad_game directory-past-the-end

# --- Terminal input; \xf7 is the input going quiet.
printf 'a\x1b[A\x1b[1;5C\x1bOP\x1b[15~' | seed fuzz_key_decoder arrows-and-functions
printf '\x1b\xf7\x1b\x1bx\xf7' | seed fuzz_key_decoder lone-escapes
printf '\xc3\xa9\xe2\x82\xac\x7f\x08\r\t' | seed fuzz_key_decoder utf8-and-controls
printf '\x1b[200~pasted\x1b[201~\x1b[<0;10;5M\x1b[1;2;3;4;5;6;7;8;9;10;11;12A' | seed fuzz_key_decoder paste-mouse-parameters

# --- The menu (first byte odd: count, choice, keep, glow, 12 items) or the
# line editor (column, row, width, length, layout, overwrite, prompt, text);
# then keys as character and scan code pairs.
{
  printf '\x01\x03\x02\x00\x01'
  for item in "Play alone" "Modem" "Network" '' '' '' '' '' '' '' '' ''; do printf "$(byte ${#item})%s" "$item"; done
  printf '\x00\x50\x00\x50\x00\x48\x0d\x1c'
} | seed fuzz_menu_and_editor menu-down-and-enter
{
  printf '\x01\x0c\x0c\x01\x0c'
  for i in 1 2 3 4 5 6 7 8 9 10 11 12; do printf "$(byte ${#i})%s" "$i"; done
  printf '\xff\xff\x00\x47\x00\x4f'
} | seed fuzz_menu_and_editor twelve-items-idle
printf '\x00\x05\x0a\x14\x2d\x00\x00\x06Phone:\x08555-0100\x00\x47\x00\x53\x39\x00\x00\x4f\x08\x0e' |
  seed fuzz_menu_and_editor editor-home-delete
printf '\x00\x4f\x18\x50\xff\x01\x01\x00\x03abc\x00\x4d\x00\x4b\x00\x52x\x2d' | seed fuzz_menu_and_editor editor-edge-overwrite

# --- Stored name indexes (the target also reads each input as records
# alone, and as records and a table behind a header of its own).
printf 'quarvel names 4\n/usr/bin\n2049 131 1700000000 5 1700000000 6 4096 1700000001 7\n29 2\nDOOM\0doom\0DOOM~1\0doom-engine\0\0\0\0\0\x0a\0\0\0' |
  seed fuzz_name_index stored-usr-bin
printf 'quarvel names 4\n/usr/bin\n2049 131 1700000000 5 1700000000 6 4096 1700000001 7\n29 2\nDOOM\0doom\0' |
  seed fuzz_name_index stored-cut-short
printf 'quarvel names 4\n/usr/bin\n2049 131 1700000000 5 1700000000 6 4096 1700000001 7\n8 2\nB\0b\0A\0a\0\x06\0\0\0\xff\0\0\0' |
  seed fuzz_name_index stored-table-astray
printf 'CHOCOL~1\0chocolate-doom\0DOOM\0doom\0README.TXT\0readme.txt\0' | seed fuzz_name_index body
printf 'B\0b\0A\0a\0' | seed fuzz_name_index body-out-of-order
printf 'quarvel names 4\n/usr/bin\n1 2 -1 0 1 0 3 4 5\n0 0\n' | seed fuzz_name_index stamp-before-1970

# --- PCX title pictures: header fields, then coded data.
pcx() { # version bits planes xmax ymax bytesPerLine
  printf "\x0a$(byte $1)\x01$(byte $2)$(le16 0)$(le16 0)$(le16 $4)$(le16 $5)"
  zeros 4
  local i
  for i in $(seq 0 15); do printf "$(byte $((i * 16)))$(byte $((i * 8)))$(byte $((255 - i * 16)))"; done
  printf "\x00$(byte $3)$(le16 $6)"
  zeros 62
}
{ pcx 5 8 1 7 1 8; printf '\xc8\x01\xc8\x02\x0c'; zeros 768; } | seed fuzz_pcx vga-256-colours
{ pcx 5 1 4 15 1 2; printf '\xc2\xff\xc2\x0f\xc2\xf0\xc2\x00\xc8\xaa'; } | seed fuzz_pcx ega-16-colours
{ pcx 0 2 1 7 0 2; printf '\x1b\xe4'; } | seed fuzz_pcx cga-version-0
{ pcx 5 8 1 3999 1 4000; printf '\xff'; } | seed fuzz_pcx scan-line-too-long
{ pcx 5 24 1 7 0 8; } | seed fuzz_pcx wrong-format
printf '\x0a\x05' | seed fuzz_pcx truncated-header

# --- Response files for a host program.
printf -- '-file c:\\wads\\e1.wad c:\\wads\\e2.wad\r\n-warp 1 1\r\n' | seed fuzz_response_file dos-lines
printf -- '  -deh   "a b.deh"\t-skill 4\x1a' | seed fuzz_response_file blanks-quotes-eof
printf -- '-file D:\\CAF\x82.WAD \xdb\xb0\r\n' | seed fuzz_response_file cp437-names

# --- Saved games: DOOMSAV3.DSG begins with its description.
{ printf 'E1M1 START'; zeros 10; printf '\x6d\x00\x01'; } | seed fuzz_saved_game description
printf 'NO ZERO BYTE AT ALL!!' | seed fuzz_saved_game full-description
printf 'short' | seed fuzz_saved_game shorter-than-description

# --- WAD directories, for auto-warp, in memory and read from the disk.
for target in fuzz_wad_directory fuzz_wad_file; do
  wad PWAD E2M3 THINGS LINEDEFS | seed $target doom-level
  wad PWAD MAP07 THINGS | seed $target doom2-level
  wad PWAD DEMO1 E4M1 E1M10 E1M9 | seed $target first-in-range
  wad PWAD SECTORS TEXTURE1 | seed $target no-level
  { printf 'PWAD'; printf "$(le32 0x7fffffff)$(le32 12)"; } | seed $target huge-count
done

# --- QUARVEL.WDI: 74-byte records (path, load count, flags).
wdi() { text 70 "$1"; printf "$(le16 $2)$(byte $3)"; }
{ wdi 'C:\WADS\A.WAD' 3 33; wdi 'C:\WADS\B.WAD' 1 2; } | seed fuzz_wad_info two-records
{ wdi 'C:\WADS\A.WAD' 500 64; printf '\xff'; zeros 73; } | seed fuzz_wad_info path-length-too-long
{ wdi 'C:\WADS\A.WAD' 1 1; printf 'partial'; } | seed fuzz_wad_info partial-record

# --- terminfo files: the machine's own (16-bit numbers, and 32-bit with the
# extended capabilities), and one cut short in its extended section.
for term in x/xterm x/xterm-256color l/linux; do
  for root in /usr/share/terminfo /lib/terminfo; do
    if [ -f "$root/$term" ]; then
      seed fuzz_terminfo_entry "${term#*/}" <"$root/$term"
      break
    fi
  done
done
head -c 2400 fuzz_terminfo_entry/xterm-256color | seed fuzz_terminfo_entry cut-short
