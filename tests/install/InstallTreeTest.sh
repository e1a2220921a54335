#!/usr/bin/env bash
# The program as a user gets it: installed from the build tree into a prefix of its own, started
# from there on a corpus deck, finding its help pages relative to itself; and the Debian package
# made by cpack, holding the program and depending on the libraries it links.
#
#   InstallTreeTest.sh <build dir> <help-page test program> <configured corpus dir>
#
# DOVUDOR_CORPUS_DIR in the environment overrides the configured corpus, as for the other tests.
# Exits 77 (skipped) when the corpus is not there.
set -euo pipefail

build=$(realpath "$1")
help_test=$(realpath "$2")
corpus=${DOVUDOR_CORPUS_DIR:-$3}
deck=$corpus/pptx/poi-SampleShow.pptx
if [[ ! -f $deck ]]; then
  echo "SKIPPED: no corpus deck at $deck; set DOVUDOR_CORPUS_DIR"
  exit 77
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/dovudor-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

expect_file() {
  [[ -f $prefix/$1 ]] || fail "the installation lacks $1"
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"
for file in bin/dovudor bin/dovudor-cli \
  share/dovudor/english/help/Dovudor.html share/dovudor/english/help/DovudorHelp.html \
  share/applications/dovudor.desktop share/icons/hicolor/scalable/apps/dovudor.svg; do
  expect_file "$file"
done
[[ -x $prefix/bin/dovudor ]] || fail "bin/dovudor is not executable"
for type in application/vnd.ms-powerpoint \
  application/vnd.openxmlformats-officedocument.presentationml.presentation; do
  grep -q "^MimeType=.*$type;" "$prefix/share/applications/dovudor.desktop" ||
    fail "the desktop entry does not offer the program for $type"
done
grep -q '^Exec=dovudor %f$' "$prefix/share/applications/dovudor.desktop" ||
  fail "the desktop entry does not pass the file to the program"

# The help pages from the installed share folder: the help test runs from the installed bin
# folder, where no pages lie beside it, and accepts only pages found relative to itself.
cp "$help_test" "$prefix/bin/"
"$prefix/bin/$(basename "$help_test")" --gtest_filter='HelpPages.PathsLeadToThePages' \
  >"$scratch/help.log" 2>&1 || { cat "$scratch/help.log"; fail "help pages not found when installed"; }
rm "$prefix/bin/$(basename "$help_test")"

# The installed program opens the deck: it keeps a package it shows open, so once one of its file
# descriptors leads to the deck it has come up with it. A program that ends first has failed.
# It ends only when its window is closed, so it is ended here.
export QT_QPA_PLATFORM=offscreen
export DOVUDOR_REGISTRY_FILE=$scratch/registry.json
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
deck=$(realpath "$deck")
(cd "$scratch" && exec "$prefix/bin/dovudor" "$deck") >"$scratch/out.log" 2>"$scratch/err.log" &
program=$!
holds_deck() {
  local descriptor
  for descriptor in /proc/"$program"/fd/*; do
    [[ $(readlink "$descriptor" 2>/dev/null) == "$deck" ]] && return 0
  done
  return 1
}
for ((tries = 0; tries < 600; ++tries)); do
  if holds_deck || ! kill -0 "$program" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if ! holds_deck; then
  kill "$program" 2>/dev/null || true
  cat "$scratch/err.log"
  fail "the installed program did not come up with the deck"
fi
kill "$program"
wait "$program" || true
# The offscreen platform says which window calls it ignores; anything else is an error.
if grep -v '^This plugin does not support ' "$scratch/err.log"; then
  fail "the installed program reported errors"
fi

# The Debian package.
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package") \
  >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack -G DEB failed"; }
package=$(ls "$scratch"/package/dovudor_*.deb)
contents=$(dpkg-deb -c "$package")
for file in ./usr/bin/dovudor ./usr/bin/dovudor-cli ./usr/share/dovudor/english/help/Dovudor.html \
  ./usr/share/applications/dovudor.desktop ./usr/share/icons/hicolor/scalable/apps/dovudor.svg; do
  grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done
depends=$(dpkg-deb -f "$package" Depends)
for library in libqt6widgets6 libqt6svg6 libpugixml1v5 libzip4 fonts-liberation2; do
  grep -q "\\b$library\\b" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
echo "installed, started and packaged: $(basename "$package")"
