#!/usr/bin/env bash
# Every option that quilmar-crc --help names is documented in the man page and offered by the
# bash completion, so that an option added later cannot be forgotten there; the man page
# renders without warnings, and the completion offers the words that options take.
# Usage: options_documented.sh QUILMAR_CRC MAN_PAGE COMPLETION
set -euo pipefail
tool=$1 page=$2 completion=$3
status=0

fail() {
    echo "FAILED: $*" >&2
    status=1
}

# The long options anywhere in the help, and the short ones that lead its lines.
options=$("$tool" --help | grep -oE -- '(--[a-z0-9][a-z0-9-]*|^ +-[a-zA-Z]\b)' | tr -d ' ' |
    LC_ALL=C sort -u)
[ -n "$options" ] || fail "no options found in $tool --help"

# The page's source with roff's escaped minus signs as plain ones.
page_text=$(sed 's/\\-/-/g' "$page")
offered=$(bash -c 'source "$1"; COMP_WORDS=(quilmar-crc -); COMP_CWORD=1; _quilmar_crc
    printf "%s\n" "${COMPREPLY[@]}"' _ "$completion")
for option in $options; do
    grep -qE -- "(^|[^a-z0-9-])$option([^a-z0-9-]|\$)" <<<"$page_text" ||
        fail "$option is not in $page"
    grep -qxF -- "$option" <<<"$offered" || fail "$option is not offered by $completion"
done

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

[ "$status" -eq 0 ] && echo "ok: $(wc -w <<<"$options") options documented and completed"
exit "$status"
