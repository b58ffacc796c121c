#!/usr/bin/env bash
# Builds the Debian package of a build folder, installs it with dpkg (sudo when
# not root) and checks what a user gets: the installed tamberlin-cli answers
# --version and a usage error as scripts expect, the desktop entry and the
# AppStream metainfo validate, and every file the package promises is in place.
#   scripts/check-package.sh BUILD_DIR
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build_dir=$(cd "$1" && pwd)
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi

rm -f "$build_dir"/tamberlin_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
debs=("$build_dir"/tamberlin_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
  echo "package: cpack made no single tamberlin_*.deb in $build_dir" >&2
  exit 1
fi
deb=${debs[0]}
"${sudo[@]}" dpkg -i "$deb" >/dev/null

passed=0
failed=0
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "package: FAILED: $what" >&2
    failed=$((failed + 1))
  fi
}

version=$(dpkg-deb -f "$deb" Version)
cli=/usr/bin/tamberlin-cli

version_answer() {
  local out err code=0 err_file
  err_file=$(mktemp)
  out=$("$cli" --version 2>"$err_file") || code=$?
  err=$(cat "$err_file")
  rm -f "$err_file"
  [[ $code -eq 0 && $out == "tamberlin-cli $version" && -z $err ]] ||
    { echo "  --version: exit $code, stdout '$out', stderr '$err'" >&2; return 1; }
}
usage_error() {
  local out code=0
  out=$("$cli" --no-such-option 2>/dev/null) || code=$?
  [[ $code -eq 2 && -z $out ]] || { echo "  usage error: exit $code, stdout '$out'" >&2; return 1; }
}
help_answer() {
  local out code=0
  out=$("$cli" --help 2>/dev/null) || code=$?
  [[ $code -eq 0 && $out == *usage* ]] || { echo "  --help: exit $code" >&2; return 1; }
}
installed() {
  local missing=0 path
  for path in "$@"; do
    if [[ ! -e $path ]]; then
      echo "  missing: $path" >&2
      missing=1
    fi
  done
  return $missing
}
man_page_reads() { gzip -dc /usr/share/man/man1/tamberlin-cli.1.gz | grep -q '^\.TH TAMBERLIN-CLI 1'; }

check "installed files" installed /usr/bin/tamberlin /usr/bin/tamberlin-cli \
  /usr/share/applications/tamberlin.desktop /usr/share/icons/hicolor/scalable/apps/tamberlin.svg \
  /usr/share/icons/hicolor/64x64/apps/tamberlin.png /usr/lib/udev/rules.d/60-tamberlin-dfu.rules \
  /usr/share/metainfo/org.tamberlin.tamberlin.metainfo.xml /usr/share/man/man1/tamberlin-cli.1.gz
check "tamberlin-cli --version" version_answer
check "tamberlin-cli --help" help_answer
check "tamberlin-cli usage error" usage_error
check "man page" man_page_reads
check "desktop-file-validate" desktop-file-validate /usr/share/applications/tamberlin.desktop
check "appstreamcli validate" appstreamcli validate --no-net /usr/share/metainfo/org.tamberlin.tamberlin.metainfo.xml

echo "package $(basename "$deb"): $passed passed, $failed failed"
[[ $failed -eq 0 ]]
