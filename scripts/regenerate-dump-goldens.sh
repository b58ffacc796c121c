#!/bin/sh
# Writes the expected dump of every model's blank codeplug into
# tests/exchange/dump_golden, from a built tamberlin-cli. Run it after a change
# to what the editors show, look at `git diff`, and commit what is right.
#   scripts/regenerate-dump-goldens.sh [build-dir]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build}/bin/tamberlin-cli
out=$root/tests/exchange/dump_golden
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
for model in MD390 UV390 MD9600 MD2017 DM-1701; do
  "$cli" new "$model" "$work/$model.rdt"
  "$cli" dump "$work/$model.rdt" > "$out/$model.txt"
done
echo "wrote $(ls "$out" | wc -l) files into $out"
