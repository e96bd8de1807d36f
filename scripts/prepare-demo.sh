#!/usr/bin/env bash
# Prepares demo/, a DOOM folder to try Quarvel in: Freedoom's IWAD and
# Chocolate Doom when Debian's packages can be installed, stand-ins otherwise.
# Quarvel runs there with its own host configuration (demo/.config), so the
# user's ~/.config/quarvel is left alone.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
demo="$top/demo"
mkdir -p "$demo/bin" "$demo/.config/quarvel" "$demo/wads"

iwad=/usr/share/games/doom/freedoom1.wad
# Debian puts games in /usr/games, which is not on every PATH.
find_engine() { PATH="$PATH:/usr/games" command -v chocolate-doom || true; }
engine=$(find_engine)
if [ -z "$engine" ] || [ ! -f "$iwad" ]; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    echo "Installing Chocolate Doom and Freedoom for the demo..."
    (apt-get install -y --no-install-recommends chocolate-doom freedoom >/dev/null 2>&1 ||
      { apt-get update >/dev/null 2>&1 &&
        apt-get install -y --no-install-recommends chocolate-doom freedoom >/dev/null 2>&1; }) ||
      echo "(could not install them; the demo uses stand-ins)"
    engine=$(find_engine)
  else
    echo "(Chocolate Doom or Freedoom is missing: apt-get install chocolate-doom freedoom" \
      "gives the real game; the demo uses stand-ins)"
  fi
fi

# The install wizard looks for DOOM.EXE and a game WAD in the current directory.
[ -e "$demo/DOOM.EXE" ] || printf 'Quarvel demo: DOOM itself runs as a host command.\r\n' >"$demo/DOOM.EXE"
if [ -f "$iwad" ]; then
  ln -sf "$iwad" "$demo/DOOM.WAD"
else
  [ -e "$demo/DOOM.WAD" ] || printf 'IWAD\0\0\0\0\0\0\0\0' >"$demo/DOOM.WAD"
fi

standin="$demo/bin/doom-standin"
cat >"$standin" <<'STANDIN'
#!/bin/sh
echo "DOOM would start now with these arguments:"
for a in "$@"; do echo "  $a"; done
printf 'Press Enter to go on. '
read -r _
STANDIN
chmod +x "$standin"

doom="$standin"
# Where no window can be shown Quarvel says so and starts no engine; the
# stand-in needs none.
display="engines = always"
if [ -n "$engine" ] && [ -f "$iwad" ]; then
  doom="$engine -iwad $iwad"
  display="engines = auto"
fi
# host.ini splits a command at blanks. Below a path with a blank the commands
# are named from demo/ itself, which is DOOM's directory where they run.
case "$demo" in
  *[[:space:]]*)
    [ "$doom" = "$standin" ] && doom="./bin/${doom##*/}"
    standin="./bin/${standin##*/}"
    ;;
esac
cat >"$demo/.config/quarvel/host.ini" <<INI
# Host commands that stand in for DOOM's DOS programs in the demo.
[commands]
doom = $doom
sersetup = $standin
ipxsetup = $standin
[display]
$display
INI
echo "Demo folder ready: $demo (DOOM runs as: $doom)"
