#!/bin/sh
# Many small files named at once, with good, missing, unreadable, empty, big files and standard
# input among them: the run prints what the same names give in runs of fewer names each, which
# read every file in order as one run a file does, on standard output and on standard error, in
# their order, and ends with the same status.
# Usage: many_files_cli_test.sh QUILMAR_CRC [EMULATOR [ARG]...]
set -u
. "$(dirname "$0")/expect.sh"
in_work_folder
use_program "$@"

mkdir files folder
i=0
while [ $i -lt 1100 ]; do
    head -c $((i * 37 % 5000)) /dev/urandom >files/$i
    i=$((i + 1))
done
: >files/empty
head -c 300000 /dev/urandom >files/big
head -c 17000000 /dev/urandom >files/parted
head -c 1000 /dev/urandom >stdin.bin
names=""
i=0
while [ $i -lt 1100 ]; do
    case $i in
        3) names="$names files/missing" ;;
        40) names="$names folder" ;;
        41) names="$names files/empty" ;;
        77) names="$names -" ;;
        90) names="$names files/big" ;;
        120) names="$names files/parted" ;;
        1000) names="$names files/missing" ;;
    esac
    names="$names files/$i"
    i=$((i + 1))
done
# Windows ends lines with CR LF, which lists may have, but the checks below take without.
./run.sh $names <stdin.bin 2>/dev/null | tr -d '\r' >list.txt
echo "00000000  files/0" >>list.txt

# few OPTION...: the names of group in a run of their own, after what few.out and few.err hold.
few() {
    [ -z "$group" ] && return
    ./run.sh "$@" $group <stdin.bin >>few.out 2>>few.err
    few_status=$?
    [ $few_status -gt $worst ] && worst=$few_status
    group=""
    count=0
}

# same WHAT OPTION...: all the names at once, against runs of 100 names, each with standard input;
# the worst exit status of those is the status of all.
same() {
    what=$1
    shift
    ./run.sh "$@" $names <stdin.bin >all.out 2>all.err
    all_status=$?
    worst=0
    : >few.out
    : >few.err
    group=""
    count=0
    for name in $names; do
        group="$group $name"
        count=$((count + 1))
        [ $count -eq 100 ] && few "$@"
    done
    few "$@"
    expect "$what: standard output" "$(cat few.out)" "$(cat all.out)"
    expect "$what: standard error" "$(cat few.err)" "$(cat all.err)"
    expect "$what: exit status" "$worst" "$all_status"
}

same "checksums"
same "--tag" --tag
same "--related" --related
same "--expect" --expect 12345678
same "--stm32" --stm32

./run.sh --check list.txt <stdin.bin >check.raw 2>check.err
expect "--check: exit status" 1 $?
tr -d '\r' <check.raw >check.out
expect "--check: a line for every listed file" "$(wc -l <list.txt)" "$(wc -l <check.out)"
expect "--check: in the list's order" "$(sed 's/^[0-9A-F]*  //' list.txt)" "$(sed 's/: .*//' check.out)"
expect "--check: the mismatch" "files/0: FAILED" "$(tail -n 1 check.out)"
expect "--check: the rest matched" "$(($(wc -l <list.txt) - 1))" "$(grep -c ': OK$' check.out)"

all_passed
