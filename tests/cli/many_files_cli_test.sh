#!/bin/sh
# Many small files named at once, with good, missing, unreadable, empty, big files and standard
# input among them: the run prints what the same names give one run at a time, in their order,
# on standard output and on standard error, and ends with the same status.
# Usage: many_files_cli_test.sh QUILMAR_CRC [EMULATOR [ARG]...]
set -u
. "$(dirname "$0")/expect.sh"
in_work_folder
use_program "$@"

mkdir files folder
i=0
while [ $i -lt 150 ]; do
    head -c $((i * 37 % 5000)) /dev/urandom >files/$i
    i=$((i + 1))
done
: >files/empty
head -c 300000 /dev/urandom >files/big
head -c 17000000 /dev/urandom >files/parted
head -c 1000 /dev/urandom >stdin.bin
names=""
i=0
while [ $i -lt 150 ]; do
    case $i in
        3) names="$names files/missing" ;;
        40) names="$names folder" ;;
        41) names="$names files/empty" ;;
        77) names="$names -" ;;
        90) names="$names files/big" ;;
        120) names="$names files/parted" ;;
    esac
    names="$names files/$i"
    i=$((i + 1))
done
./run.sh $names <stdin.bin >list.txt 2>/dev/null
echo "00000000  files/0" >>list.txt

# same WHAT OPTION...: all the names at once, against one run a name, with standard input each
# time the name is "-".
same() {
    what=$1
    shift
    ./run.sh "$@" $names <stdin.bin >all.out 2>all.err
    all_status=$?
    worst=0
    : >one.out
    : >one.err
    for name in $names; do
        ./run.sh "$@" "$name" <stdin.bin >>one.out 2>>one.err
        one_status=$?
        [ $one_status -gt $worst ] && worst=$one_status
    done
    expect "$what: standard output" "$(cat one.out)" "$(cat all.out)"
    expect "$what: standard error" "$(cat one.err)" "$(cat all.err)"
    expect "$what: exit status" "$worst" "$all_status"
}

same "checksums"
same "--tag" --tag
same "--related" --related
same "--expect" --expect 12345678
same "--stm32" --stm32

./run.sh --check list.txt <stdin.bin >check.out 2>check.err
expect "--check: exit status" 1 $?
expect "--check: a line for every listed file" "$(wc -l <list.txt)" "$(wc -l <check.out)"
expect "--check: in the list's order" "$(sed 's/^[0-9A-F]*  //' list.txt)" "$(sed 's/: .*//' check.out)"
expect "--check: the mismatch" "files/0: FAILED" "$(tail -n 1 check.out)"
expect "--check: the rest matched" "$(($(wc -l <list.txt) - 1))" "$(grep -c ': OK$' check.out)"

all_passed
