#!/usr/bin/env bash
# Builds what users and packagers build, warnings as errors: every build type
# with g++ and clang++ (the Release ones also run the tests), the program on
# a machine without GoogleTest, and the tree and Debian package of
# `make install` and `make package`. Run by .ci/run after `make test`.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "check-builds: $*" >&2
  exit 1
}
quiet() {  # runs a command, showing its output when it fails and its warnings always
  local log="$work/last.log"
  "$@" >"$log" 2>&1 || { cat "$log"; fail "failed: $*"; }
  grep -E 'warning:' "$log" || true
}

for compiler in g++ clang++; do
  for type in Release Debug RelWithDebInfo; do
    echo "== $compiler $type"
    dir="$work/$compiler-$type"
    quiet cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" \
      -DCMAKE_BUILD_TYPE="$type" -DQUARVEL_WERROR=ON -DQUARVEL_TESTS=ON
    quiet cmake --build "$dir" -j "$jobs"
    if [[ $type == Release ]]; then quiet ctest --test-dir "$dir" -j "$jobs" --output-on-failure; fi
    rm -rf "$dir"
  done
done

# GoogleTest hidden from CMake, and its headers made to fail wherever they
# are included: only the tests may need it.
echo "== without GoogleTest"
mkdir -p "$work/poison/gtest" "$work/poison/gmock"
echo '#error "GoogleTest is not installed on this machine"' >"$work/poison/gtest/gtest.h"
echo '#error "GoogleMock is not installed on this machine"' >"$work/poison/gmock/gmock.h"
dir="$work/no-gtest"
quiet cmake -S . -B "$dir" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DQUARVEL_WERROR=ON \
  -DCMAKE_CXX_FLAGS="-isystem $work/poison"
quiet cmake --build "$dir" -j "$jobs"
for tests in quarvel_unit_tests quarvel_e2e_tests; do
  [[ ! -e $dir/$tests ]] || fail "the tests were built without GoogleTest"
done
quiet env DESTDIR="$work/no-gtest-root" cmake --install "$dir" --prefix /usr
[[ -x $work/no-gtest-root/usr/bin/quarvel ]] || fail "nothing installed without GoogleTest"
if cmake -S . -B "$work/insist" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DQUARVEL_TESTS=ON >/dev/null 2>&1; then
  fail "QUARVEL_TESTS=ON configured without GoogleTest"
fi

echo "== make install"
prefix="$work/prefix"
quiet make install PREFIX="$prefix"
program="$prefix/bin/quarvel"
[[ -x $program ]] || fail "make install put no program in $prefix/bin"
if readelf -S --wide "$program" | grep -q -E '\.symtab|\.debug_'; then
  fail "the installed program is not stripped"
fi
[[ -f $prefix/share/doc/quarvel/host.ini ]] || fail "no example host.ini under share/doc/quarvel"
[[ $(MANPATH="$prefix/share/man" man -w quarvel) == "$prefix"/share/man/man6/quarvel.6* ]] ||
  fail "man quarvel does not find the installed page"
MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/quarvel.6.gz" >/dev/null 2>"$work/man.err"
[[ ! -s $work/man.err ]] || { cat "$work/man.err"; fail "the manual page has mistakes"; }

echo "== make package"
rm -f build-release/quarvel_*.deb
quiet make package
debs=(build-release/quarvel_*.deb)
deb=${debs[0]}
[[ -f $deb ]] || fail "make package made no .deb"
contents=$(dpkg-deb -c "$deb")
for file in usr/bin/quarvel usr/share/man/man6/quarvel.6.gz usr/share/doc/quarvel/host.ini; do
  grep -q -F " ./$file" <<<"$contents" || fail "the package holds no /$file"
done
version="quarvel $(dpkg-deb -f "$deb" Version)"
[[ $("$program" --version </dev/null) == "$version" ]] ||
  fail "quarvel --version says \"$("$program" --version </dev/null)\", the package \"$version\""
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
for engine in chocolate-doom crispy-doom dosbox freedoom; do
  [[ $recommends == *"$engine"* ]] || fail "Recommends does not name $engine: $recommends"
done
# Every library the packaged program loads must come from a package it depends on.
dpkg-deb -x "$deb" "$work/deb"
for library in $(ldd "$work/deb/usr/bin/quarvel" | grep -o '/[^ ]*'); do
  owner=$(dpkg -S "$(realpath "$library")" 2>/dev/null || dpkg -S "$library" 2>/dev/null) ||
    fail "no package owns $library"
  owner=${owner%%:*}
  [[ ",$depends," == *[\ ,]"$owner"[\ ,\(]* ]] || fail "Depends lacks $owner (for $library): $depends"
done
echo "check-builds: all builds, the install and the package are fine"
