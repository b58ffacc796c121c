#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build (or only those named) for SECONDS each.
#   scripts/run-fuzzers.sh BUILD_DIR SECONDS [TARGET...]
# Corpora live in BUILD_DIR/fuzz-corpus/<target> and grow from run to run;
# logs and crash inputs go to BUILD_DIR/fuzz-logs and BUILD_DIR/fuzz-artifacts.
# Exits non-zero when any target crashes, hangs or runs out of memory.
set -uo pipefail

if [[ $# -lt 2 ]]; then
  echo "usage: $0 BUILD_DIR SECONDS [TARGET...]" >&2
  exit 2
fi
build_dir=$1
seconds=$2
shift 2
only=("$@")
bin_dir="$build_dir/bin"
corpus_root="$build_dir/fuzz-corpus"
log_dir="$build_dir/fuzz-logs"
artifact_dir="$build_dir/fuzz-artifacts"
mkdir -p "$corpus_root" "$log_dir" "$artifact_dir"

# seed DIR NAME HEX: one seed file from hex digits ("" is the empty input).
seed() {
  local hex=$3 escaped=""
  while [[ -n $hex ]]; do
    escaped+="\\x${hex:0:2}"
    hex=${hex:2}
  done
  printf "$escaped" >"$1/$2"
}

# Control byte: template in bits 0-2, Ctrl+Alt in bit 3, mode in bits 4-5.
# The second byte picks the anchor (index into the harness's table), then a
# little-endian offset from it, then the bytes to write there.
seed_codeplug_load() {
  local dir=$1 t k held
  seed "$dir" empty ""
  for t in 0 1 2 3 4; do
    held=$(printf '%x' $((t + 8)))
    seed "$dir" "blank-$t" "0$t"
    seed "$dir" "blank-ctrl-alt-$t" "0$held"
    seed "$dir" "raw-$t" "2${t}4466755365"  # "DfuSe" at the start of a zeroed file
    for k in 0 1 2 3 4 5 6 7 8 9 a b; do
      seed "$dir" "type-$t-$k" "3$t${k}0"
      seed "$dir" "type-ctrl-alt-$t-$k" "3$held${k}0"
    done
    # A first record with a name, so the list sections keep something.
    seed "$dir" "text-message-$t" "0${t}050000410042002000"
    seed "$dir" "emergency-$t" "0${t}0610004100420043"
    seed "$dir" "contacts-256-$t" "0${t}070400410042"
    seed "$dir" "group-list-$t" "0${t}0800004100"
    seed "$dir" "zone-$t" "0${t}0900002000410020"
    seed "$dir" "scan-list-$t" "0${t}0a00004100"
    seed "$dir" "channels-256-$t" "0${t}0b2000410042"
    seed "$dir" "zone-extension-$t" "0${t}0c00000100"
    seed "$dir" "channels-uv-$t" "0${t}0d2000410042"
    seed "$dir" "contacts-uv-$t" "0${t}0e0400410042"
    # Two named records and a gap: the records after the gap get cleared.
    seed "$dir" "channels-gap-$t" "0${t}0d20004100$(printf '%0124d' 0)4200$(printf '%0252d' 0)4300"
  done
}

seed_validate() {
  local dir=$1 zeros
  seed "$dir" empty ""
  seed "$dir" dfuse "4466755365012501040001"
  zeros=$(printf '%0586d' 0)  # up to the type string at 0x125
  seed "$dir" type-md390 "${zeros}4d44333930"
  seed "$dir" type-uv390 "${zeros}4d442d5556333930"
  seed "$dir" type-control "${zeros}1f444d2d313730310041"
}

# First byte: the kind (0 detect, 1 last heard, 2 and 3 user database).
seed_csv_parse() {
  local dir=$1 kind name text
  seed "$dir" empty ""
  while IFS='|' read -r kind name text; do
    printf '%b' "$text" | od -An -tx1 | tr -d ' \n' >"$dir/.hex"
    seed "$dir" "$name" "$kind$(cat "$dir/.hex")"
  done <<'LINES'
00|detect-users|Radio_ID,Callsign,Name,City,State,Country,Remarks\r\n2345678,DL1ABC,Hans,Berlin,BE,Germany,DMR\r\n
00|detect-alternative|radio id,callsign,name,city,state/prov,country,remarks\n1,A1,"Doe, J",c,s,p,Land\n
00|detect-last-heard|num;callsign;dmrid;name;age\n1;DL1A;2621234;Anna;12\n
00|headerless|1,DL1A,N,c,s,D,DMR\n2,DL2B,"open,c,s,D,DMR\n
01|last-heard|1;DL1A;2621234;Anna;12\n2;;2049125;X;y\n
02|users|3,C,N,c,s,D\n1,A,N,c,s,D\n3,C,M,c,s,D\n
03|alternative|1|A|N|c|s|p|Land\n
LINES
  rm -f "$dir/.hex"
}

# First byte: 0 a whole file, 1 a file with its CRCs made right, 2 records
# for a round trip (bit 7: last-heard magic).
seed_dat_load() {
  local dir=$1 records
  seed "$dir" empty ""
  records=$(printf '%0496d' 0)
  seed "$dir" round-trip "02${records}${records}"
  seed "$dir" resealed "01b9e737a80100000002000000000000f8000000000000000000000000000000000000001f000100"
  seed "$dir" header "00b9e737a801000000020000000000"
}

# Control byte: template in bits 0-2, the header line in bit 3, the channels
# already there in bits 4-5; then the band indexes (0x02: band A 400-480 MHz,
# band B 136-174 MHz) and the file. (od -v: the lines repeat, and a "*" in
# place of a repeated line would spoil the hex.)
seed_channel_csv() {
  local dir=$1 control name text
  seed "$dir" empty ""
  while IFS='|' read -r control name text; do
    printf '%b' "$text" | od -An -v -tx1 | tr -d ' \n' >"$dir/.hex"
    seed "$dir" "$name" "${control}02$(cat "$dir/.hex")"
  done <<'LINES'
08|one-line-256|"Base","1","43000000","43000000","0","0","1","0","0","0","1"," 1","0","0","0"," 0","0","1","1","0","0","0"," 0","0","1","1","0","  0","    0","  0","  0","  4","  0","0","0","0","0","0","0","0","0","  0","  0","65535","65535","1","1","0","1","2","0","3"\n
19|update-uv|"C2","1","43000000","43000000","0","0","1","0","0","0","1"," 1","0","0","0"," 0","0","1","1","0","0","0"," 0","0","1","1","0","  0","    0","  0","  0","  4","  0","0","0","0","0","0","0","0","0","  0","  0","65535","65535","1","1","0","1","2","0","3"\r\n"New","1","43000000","43000000","0","0","1","0","0","0","1"," 1","0","0","0"," 0","0","1","1","0","0","0"," 0","0","1","1","0","  0","    0","  0","  0","  4","  0","0","0","0","0","0","0","0","0","  0","  0","65535","65535","1","1","0","1","2","0","3"\n
29|full-uv|"c7","1","43000000","43000000","0","0","1","0","0","0","1"," 1","0","0","0"," 0","0","1","1","0","0","0"," 0","0","1","1","0","  0","    0","  0","  0","  4","  0","0","0","0","0","0","0","0","0","  0","  0","65535","65535","1","1","0","1","2","0","3"\n"Dropped","1","43000000","43000000","0","0","1","0","0","0","1"," 1","0","0","0"," 0","0","1","1","0","0","0"," 0","0","1","1","0","  0","    0","  0","  0","  4","  0","0","0","0","0","0","0","0","0","  0","  0","65535","65535","1","1","0","1","2","0","3"\n
3a|links-md9600|"Linked","1","43000000","43000000","0","0","1","0","0","0","1"," 1","0","0","0"," 0","0","1","1","0","0","0"," 0","0","1","1","0","  2","    1","  0","  0","  4","  0","0","0","0","0","0","0","0","0","  0","  0","65535","65535","1","1","0","1","2","0","3"\n"Too far","1","43000000","43000000","0","0","1","0","0","0","1"," 1","0","0","0"," 0","0","1","1","0","0","0"," 0","0","1","1","0","  9","    9","  0","  0","  4","  0","0","0","0","0","0","0","0","0","  0","  0","65535","65535","1","1","0","1","2","0","3"\n
LINES
  rm -f "$dir/.hex"
}

# First byte: bit 0 turns the parse log on.
seed_repeater_parse() {
  local dir=$1
  seed "$dir" empty ""
  printf '\x01Rptr ID,Callsign,City,State,Country,Frequency,Color Code,Offset,Assigned,TS,Trustee,Map Info,Map,IPSC\r\n262001,DB0ABC,Berlin,Berlin,Germany,439.5625,1,-7.6,Peer,TS1 TS2,DL1ABC,"Tower, 40 m",12,BM\r\n' >"$dir/list"
  printf '\x00262001,DB0ABC,,,,439,5625,1,-7.6\n1,A,,,,145.6,15,99.99999\n1,B,,,,145.6,16\n' >"$dir/bad"
}

# First byte: bit 0 picks the sectioned format, else the quoted one.
seed_contact_import() {
  local dir=$1
  seed "$dir" empty ""
  printf '\x01[CONTACTS]\ncount=2\n[Contact1]\n0=TG1 WW\n1=1\n2=1\n3=0\n[Contact2]\n0=Anna\n1=2\n2=100\n3=1\n' >"$dir/sectioned"
  printf '\x00"1","TG1 WW","Group call","No","","","","",""\n101,Bob,Private Call,Yes\ncontacts\n' >"$dir/quoted"
}

# A few large seeds per parser, so the memory bound the harnesses check sees
# inputs of the sizes that used to take gigabytes (a line of commas, a file of
# line ends, many short lines). The first byte is the harness's control byte.
large_seeds() {
  local dir=$1
  { printf '\x00'; head -c 1000000 /dev/zero | tr '\0' ','; } >"$dir/large-commas"
  { printf '\x02Radio_ID,Callsign,Name,City,State,Country,Remarks\n'; head -c 2000000 /dev/zero | tr '\0' '\n'; } \
    >"$dir/large-line-ends"
  { printf '\x02'; for _ in $(seq 20000); do printf 'a,b,c,d,e\n'; done; } >"$dir/large-short-lines"
}

# seed_text DIR NAME TEXT: one seed file from printf-style text.
seed_text() { printf '%b' "$3" >"$1/$2"; }

seed_settings_file() {
  local dir=$1
  seed "$dir" empty ""
  seed_text "$dir" program '[MainForm]\r\nTop=10\r\nLeft=20\r\nWidth=1200\r\nHeight=800\r\n[Misc]\r\nStyle=Fusion\r\nWarningBeep=1\r\nTab=7\r\n[CodePlug]\r\nSelected=2\r\nFile0=/home/a/x.rdt\r\n[FileDir]\r\nCodeplugPath=/home/a\r\n[Contacts]\r\nCountry="Germany "\r\n'
  seed_text "$dir" servers '[Servers]\nUserDatabaseServer=db.example\nListServer=list.example:8080\nRepeaterListServer=\nDatabaseWebSite=https://example/\n[Radio]\nSimulated=1\n'
  seed_text "$dir" odd '; comment\n[ misc ]\nstyle = " spaced "\nSTYLE=second\n[]\n=novalue\nkey\n[CodePlug\nSelected=+7\n'
}

seed_http_url() {
  local dir=$1
  seed_text "$dir" https 'https://www.radioid.net/static/users.csv'
  seed_text "$dir" http-query 'http://ham-digital.org/user_by_lh.php?id=2621234&n=1000#top'
  seed_text "$dir" credentials 'HTTPS://user:secret@[::1]:8443/a b/%41?q="x"'
  seed_text "$dir" bare 'ftp://host'
}

# Control byte: bit 3 stamps the list's own format number over the block's
# first four bytes; bits 1-2 pick channels, contacts or group lists. Then the
# count (1), the model code and one record.
seed_clipboard_paste() {
  local dir=$1
  seed "$dir" empty ""
  seed "$dir" channel "08000000000100000002$(printf '41%.0s' $(seq 64))"
  seed "$dir" contact "0a000000000100000002$(printf '41%.0s' $(seq 36))"
  seed "$dir" group-list "0c000000000100000002$(printf '4100%.0s' $(seq 16))$(printf '0100%.0s' $(seq 32))"
  seed "$dir" uv-channels "19000000000300000004$(printf '42%.0s' $(seq 192))"
}

targets=()
for binary in "$bin_dir"/fuzz_*; do
  [[ -x $binary ]] || continue
  if [[ ${#only[@]} -gt 0 && ! " ${only[*]} " == *" $(basename "$binary") "* ]]; then continue; fi
  targets+=("$binary")
done
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "no fuzz targets in $bin_dir (configure with -DTAMBERLIN_FUZZ=ON and build first)" >&2
  exit 2
fi

failed=0
summary=()
for binary in "${targets[@]}"; do
  name=$(basename "$binary")
  corpus="$corpus_root/$name"
  mkdir -p "$corpus"
  case $name in
    fuzz_codeplug_load) seed_codeplug_load "$corpus" ;;
    fuzz_validate) seed_validate "$corpus" ;;
    fuzz_csv_parse) seed_csv_parse "$corpus"; large_seeds "$corpus" ;;
    fuzz_dat_load) seed_dat_load "$corpus"; large_seeds "$corpus" ;;
    fuzz_channel_csv) seed_channel_csv "$corpus" ;;
    fuzz_repeater_parse) seed_repeater_parse "$corpus"; large_seeds "$corpus" ;;
    fuzz_contact_import) seed_contact_import "$corpus" ;;
    fuzz_settings_file) seed_settings_file "$corpus" ;;
    fuzz_http_url) seed_http_url "$corpus" ;;
    fuzz_clipboard_paste) seed_clipboard_paste "$corpus" ;;
  esac
  log="$log_dir/$name.log"
  echo "== $name: ${seconds}s, log $log"
  start=$(date +%s)
  # -max_len lets mutations reach the size of the large seeds.
  "$binary" "$corpus" -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=60 -max_len=2100000 \
    -print_final_stats=1 -artifact_prefix="$artifact_dir/$name-" >"$log" 2>&1
  status=$?
  elapsed=$(( $(date +%s) - start ))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [[ $status -eq 0 ]]; then
    result="clean"
  else
    failed=1
    artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
    kind=$(grep -m 1 -oE 'ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer|libFuzzer): [^ ]+|runtime error: .*|invariant broken: .*' "$log")
    result="FAILED (exit $status${kind:+: $kind}${artifact:+; input $artifact})"
    grep -m 1 -A 30 -E '==ERROR|runtime error|invariant broken|ALARM' "$log" >&2
  fi
  summary+=("$(printf '%-20s runs %-10s seconds %-5s %s' "$name" "${runs:-?}" "$elapsed" "$result")")
done

echo
printf '%s\n' "${summary[@]}"
exit "$failed"
