#!/usr/bin/env bash
# Fails when a source under src/ includes a header of a folder above its own
# or beside it: platform <- common <- ui <- catalog, setup, output <- launch.
set -u
cd "$(dirname "$0")/../src" || exit 2
rank() {
  case "$1" in
    platform) echo 0 ;; common) echo 1 ;; ui) echo 2 ;;
    catalog | setup | output) echo 3 ;; launch) echo 4 ;; *) echo 9 ;;
  esac
}
status=0
while IFS=: read -r file line text; do
  from=${file%%/*}
  to=$(sed -n 's/^#include "\([a-z_]*\)\/.*/\1/p' <<<"$text")
  [ -z "$to" ] || [ "$from" = "$to" ] || [ "$file" = main.cpp ] && continue
  if [ "$(rank "$to")" -ge "$(rank "$from")" ]; then
    echo "src/$file:$line: $from/ must not include $to/: $text"
    status=1
  fi
done < <(grep -rn '^#include "' --include='*.h' --include='*.cpp' .  | sed 's#^\./##')
# Host paths and drive mounts are the platform's own (and the host entry's).
while IFS=: read -r file line text; do
  echo "src/$file:$line: only platform/ may include the host bridge: $text"
  status=1
done < <(grep -rn '^#include "platform/host_bridge.h"' --include='*.h' --include='*.cpp' . |
  sed 's#^\./##' | grep -v '^platform/\|^main\.cpp:')
exit $status
