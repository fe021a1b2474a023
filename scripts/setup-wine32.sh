#!/usr/bin/env bash
# Sets up 32-bit Wine beside the 64-bit one, so that the 32-bit Windows build runs too, and says
# in one line what it did. Where the kernel cannot execute 32-bit Linux programs, those run
# through QEMU user emulation: QEMU 10 or later (older ones take minutes to start one 32-bit Wine
# process), registered with binfmt_misc so that every 32-bit program, the Wine loader restarting
# itself included, goes through it. The registration does not outlive the machine's uptime, so
# each run checks it again. Safe to run again.
set -euo pipefail

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

binfmt=/proc/sys/fs/binfmt_misc
qemu=/usr/bin/qemu-i386
done_steps=()

probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
# The least 32-bit program there is: it exits with status 0.
cat >"$probe_dir/probe.s" <<'EOF'
.globl _start
_start:
    movl $1, %eax
    xorl %ebx, %ebx
    int $0x80
EOF
as --32 -o "$probe_dir/probe.o" "$probe_dir/probe.s"
ld -m elf_i386 -o "$probe_dir/probe" "$probe_dir/probe.o"
runs_32bit() { "$probe_dir/probe" 2>/dev/null; }

qemu_is_recent() {
    local version
    version=$(dpkg-query -W -f='${Version}' qemu-user 2>/dev/null) &&
        dpkg --compare-versions "$version" ge 1:10
}

install_recent_qemu() {
    local codename suite sources
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    suite=$codename-backports
    sources=/etc/apt/sources.list.d/$suite.sources
    if [ ! -f "$sources" ]; then
        printf '%s\n' 'Types: deb' 'URIs: http://deb.debian.org/debian' "Suites: $suite" \
            'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
            as_root tee "$sources" >/dev/null
        done_steps+=("added $suite to apt's sources")
    fi
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends -t "$suite" qemu-user >/dev/null
    done_steps+=("installed qemu-user $(dpkg-query -W -f='${Version}' qemu-user) from $suite")
    # With flag F the kernel opened QEMU once, at registration: that was the old one.
    if [ -e "$binfmt/qemu-i386" ]; then echo -1 | as_root tee "$binfmt/qemu-i386" >/dev/null; fi
}

register_qemu() {
    local entry=$binfmt/qemu-i386
    if [ -e "$entry" ] && grep -qx 'enabled' "$entry" && grep -qx "interpreter $qemu" "$entry" &&
        grep -q '^flags: .*F' "$entry"; then
        return
    fi
    if [ -e "$entry" ]; then echo -1 | as_root tee "$entry" >/dev/null; fi
    # Any i386 ELF executable or shared object (the magic and mask QEMU itself documents).
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$qemu"':F' |
        as_root tee "$binfmt/register" >/dev/null
    done_steps+=("registered i386 programs to $qemu")
}

set_up_emulation() {
    if [ ! -e "$binfmt/register" ]; then
        as_root mount -t binfmt_misc binfmt_misc "$binfmt"
        done_steps+=("mounted binfmt_misc")
    fi
    qemu_is_recent || install_recent_qemu
    register_qemu
    if ! runs_32bit; then
        echo "32-bit programs still cannot run, even through $qemu" >&2
        exit 1
    fi
}

# A registration from an earlier run means emulation, even though the probe now runs.
if [ -e "$binfmt/qemu-i386" ] || ! runs_32bit; then
    how="through QEMU user emulation"
    set_up_emulation
else
    how="natively"
fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
    done_steps+=("added the i386 architecture")
fi
if ! installed wine32:i386; then
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends wine32:i386 >/dev/null
    done_steps+=("installed wine32:i386")
fi

summary="32-bit programs run $how"
[ ${#done_steps[@]} -gt 0 ] || done_steps=("nothing to change")
for step in "${done_steps[@]}"; do summary+="; $step"; done
echo "$summary"
