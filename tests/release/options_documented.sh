#!/usr/bin/env bash
# The man page's option list and the bash completion are, text for text, what the option table
# says (quilmar-crc-documents prints both from it), so that no option, value word or help can
# drift there; the man page renders without warnings, and the completion offers the words that
# options take.
# Usage: options_documented.sh QUILMAR_CRC_DOCUMENTS MAN_PAGE COMPLETION
set -euo pipefail
documents=$1 page=$2 completion=$3
status=0

fail() {
    echo "FAILED: $*" >&2
    status=1
}

# The page from its OPTIONS heading up to the section after it.
page_options=$(awk '/^\.SH OPTIONS$/ { inside = 1 } /^\.SH / && !/OPTIONS/ { inside = 0 } inside' "$page")
diff -u <("$documents" man-options) <(printf '%s\n' "$page_options") >&2 ||
    fail "the OPTIONS of $page are not the option table's (quilmar-crc-documents man-options)"
diff -u <("$documents" completion) "$completion" >&2 ||
    fail "$completion is not the option table's (quilmar-crc-documents completion)"

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man reports: $warnings"

# argument_words OPTION: what the completion offers right after OPTION.
argument_words() {
    bash -c 'source "$1"; COMP_WORDS=(quilmar-crc "$2" ""); COMP_CWORD=2; _quilmar_crc
        echo "${COMPREPLY[*]}"' _ "$completion" "$1"
}
while IFS='|' read -r option expected; do
    shown=$(argument_words "$option")
    [ "$shown" = "$expected" ] || fail "after $option the completion offers \"$shown\", not \"$expected\""
done <<'CASES'
--endian|big little
--insert|end
--hex|
--check|
CASES

[ "$status" -eq 0 ] && echo "ok: the man page's options and the completion are the option table's"
exit "$status"
