#!/usr/bin/env bash
# Starts Quarvel in demo/ (see prepare-demo.sh). The program keeps QUARVEL.CFG
# next to itself, so demo/ gets its own copy of the build's program. After a
# first installation it starts again, on to the launch questions and the game.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
demo="$top/demo"
install -m 755 "$top/build/quarvel" "$demo/quarvel"
cd "$demo" || exit 1
export XDG_CONFIG_HOME="$demo/.config"

configured() { [ -n "$(find . -maxdepth 1 -iname quarvel.cfg -print -quit)" ]; }
was_configured=false
configured && was_configured=true
./quarvel "$@"
code=$?
if ! $was_configured && [ "$code" = 200 ] && configured; then
  ./quarvel
  code=$?
fi
# 200 is the program's "nothing launched", not a failure of make run.
[ "$code" = 200 ] && code=0
exit "$code"
