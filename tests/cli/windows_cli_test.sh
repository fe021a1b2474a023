#!/bin/sh
# quilmar-crc.exe under Wine, in the locale that QUILMAR_WINE_LANG names (see cmake/wine-run):
# files by Windows path and by names that no ANSI code page spells, standard input taken as raw
# bytes (CR LF and Ctrl+Z included), checksum lists written on Windows and elsewhere, and the exit
# statuses.
# Redirected output holds names as UTF-8; a console shows them.
# Usage: windows_cli_test.sh QUILMAR_CRC_EXE WINE_RUN
set -u
. "$(dirname "$0")/expect.sh"
in_work_folder
trap 'umount "$dir/full" 2>/dev/null; rm -rf "$dir"' EXIT
use_program "$@"
wine_run=$2
# Standard input of every run, empty unless a case fills it.
input=in
echo "locale: ${QUILMAR_WINE_LANG:-the default of wine-run}"

windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

# Failures are told in the system's words, which Wine gives in the locale's language.
case ${QUILMAR_WINE_LANG:-zh_CN} in
zh_CN*) not_found='找不到文件' not_ready='未就绪' pipe_not_connected='管道未连接'
    invalid_function='无效的函数' disk_full='磁盘满' ;;
*) not_found='File not found' not_ready='Not ready' pipe_not_connected='Pipe not connected'
    invalid_function='Invalid function' disk_full='Disk full' ;;
esac

name='한글 ✓ 数据.bin'
printf 123456789 >"$dir/F"
printf 123456789 >"$dir/$name"
: >"$dir/in"

# The backslashes of a Windows path separate its folders, and no Windows name holds a line break:
# its line shows the path as given ("\n" of "\nine.txt" included), and the list reads back.
mkdir "$dir/sub"
printf 123456789 >"$dir/sub/nine.txt"
file=$(windows_path "$dir/sub/nine.txt")
run "a file by its Windows path, a missing one beside it" 1 "376E6E7  $file" \
    "$file" "$(windows_path "$dir/missing")"
expect_error_line "the missing file" "missing: $not_found"
cp out.raw by-path.txt
run "a list of Windows paths" 0 "$file: OK" --check by-path.txt
run "--tag with a Windows path" 0 "CRC-32/MPEG-2 ($file) = 376E6E7" --tag "$file"
cp out.raw tagged-by-path.txt
run "a tagged list of Windows paths" 0 "$file: OK" --check tagged-by-path.txt

# Where names may hold backslashes and line breaks, lists have them escaped; such a list reads
# here too. An escaped line feed is one, which no Windows name holds.
printf '%s\n' '\376E6E7  sub\\nine.txt' '\CRC-32/MPEG-2 (sub\\nine.txt) = 376E6E7' \
    '\376E6E7  line\nfeed' >escaped.txt
run "a list with escaped names" 1 'sub\nine.txt: OK
sub\nine.txt: OK
\line\nfeed: FAILED open or read' --check escaped.txt

run "a name in Korean, a check mark and Chinese" 0 "376E6E7  $name" "$name"

run "a missing file of such a name" 1 "" "없는 ✓ 数据.bin"
expect_error_line "the missing file of such a name" "없는 ✓ 数据.bin: $not_found"

# Wine makes a console of a terminal; a console is written UTF-16 text and shows the name too.
script -qec "'$wine_run' '$exe' '$name'" /dev/null </dev/null >console 2>&1
expect "a name on a console: exit status" 0 $?
expect "a name on a console: output" 1 "$(grep -cF "376E6E7  $name" "$dir/console")"

printf '376E6E7  %s\r\n0376e6e7 *F\r\n' "$name" >"$dir/校验 ✓.txt"
run "a list of such names with CR LF line ends" 0 "$name: OK
F: OK" --check "校验 ✓.txt"

printf '1\r\n2\032' >"$dir/in"
run "standard input as raw bytes" 0 "29379EA0  -"
printf '29379EA0  -\r\n' >"$dir/stdin-list.txt"
run "a listed - is standard input, as raw bytes" 0 "-: OK" --check stdin-list.txt
: >"$dir/in"

run "--tag with such a name" 0 "CRC-32/MPEG-2 ($name) = 376E6E7" --tag "$name"
cp out.raw tagged.txt
run "a tagged list of such names" 0 "$name: OK" --check tagged.txt

run "--related of such a name" 0 "$(printf '%s\n' \
    "0376E6E7  CRC-32/MPEG-2" "E7E67603  CRC-32/MPEG-2 bytes reversed" \
    "FC891918  CRC-32/BZIP2" "CBF43926  CRC-32/ISO-HDLC" "340BC6D9  CRC-32/JAMCRC" \
    "D9020D98  STM32 words pad FF" "AFF19057  STM32 words pad 00" | sed "s/\$/  $name/")" \
    --related "$name"

run "--expect with such a name" 1 "$name: FAILED" --expect E7E67603 "$name"
expect_error_line "the explanation" \
    "quilmar-crc: $name: computed 376E6E7, expected E7E67603, which is its CRC-32/MPEG-2 bytes reversed"

# A console as wide as the line, which a narrower one would wrap.
script -qec "stty cols 200; '$wine_run' '$exe' --expect CBF43926 '$name'" /dev/null \
    </dev/null >console 2>&1
expect "the explanation on a console" 1 \
    "$(grep -cF "$name: computed 376E6E7, expected CBF43926, which is its CRC-32/ISO-HDLC" \
        "$dir/console")"

# A list is read line by line and a line beyond 1 MiB is skipped unread, so that even the 32-bit
# build checks a list of any length.
head -c 8388608 /dev/zero >"$dir/zeros"
run "an 8 MiB list without a line break" 1 "" --check zeros
expect_error_line "the overlong line" "zeros: 1 line is improperly formatted"

# The C library would say "Invalid argument" for each of these.
run "a read that fails" 1 "" 'Z:\proc\self\mem'
expect_error_line "the failed read" "mem: $not_ready"
./run.sh - <&- >out 2>err
expect "a closed standard input: exit status" 1 $?
expect_error_line "the closed standard input" "quilmar-crc: -: $invalid_function"
python3 -c '
import os, subprocess, sys
reader, writer = os.pipe()
os.close(reader)
with open(sys.argv[3], "wb") as err:
    sys.exit(subprocess.run(sys.argv[1:3] + ["--hex", "00"], stdout=writer, stderr=err).returncode)
' "$wine_run" "$exe" err
expect "output to a pipe that nobody reads: exit status" 1 $?
expect_error_line "the closed pipe" "quilmar-crc: write error: $pipe_not_connected"

# An image on standard output whose reader goes after its first byte, the pipe full: the same
# words as text into a closed pipe.
head -c 300000 /dev/urandom >"$dir/image.bin"
python3 -c '
import os, subprocess, sys
reader, writer = os.pipe()
with open(sys.argv[3], "wb") as err:
    program = subprocess.Popen(sys.argv[1:3] + ["--insert", "end", "-o", "-", "image.bin"],
                               stdout=writer, stderr=err)
    os.close(writer)
    os.read(reader, 1)
    os.close(reader)
    sys.exit(program.wait(timeout=60))
' "$wine_run" "$exe" err
expect "an image into a pipe closed after its first byte: exit status" 1 $?
expect_error_line "the image's closed pipe" "quilmar-crc: write error: $pipe_not_connected"

# A full disk under --insert: the system's words, the old OUT kept, no temporary file left. The
# disk is a small memory file system, which only root may mount.
mkdir "$dir/full"
if mount -t tmpfs -o size=256k tmpfs "$dir/full" 2>/dev/null; then
    head -c 200000 /dev/zero >"$dir/full/filler"
    printf old >"$dir/full/out.bin"
    head -c 100000 /dev/urandom >"$dir/random.bin"
    run "--insert onto a full disk" 1 "" --insert end -o "$(windows_path "$dir/full/out.bin")" \
        random.bin
    expect_error_line "the full disk" "out.bin: $disk_full"
    expect "the full disk: the old OUT kept, nothing left beside it" "filler out.bin old" \
        "$(ls "$dir/full" | tr '\n' ' ')$(cat "$dir/full/out.bin")"
else
    echo "skipped: a full disk (mounting a memory file system needs root)"
fi

run "a bad hex digit" 2 "" --hex 31x

run "hex in lower case, bytes separated by blanks, a tab and a CR" 0 "81DA1A18" \
    --hex "$(printf 'de ad\tbe ef\r')"

all_passed
