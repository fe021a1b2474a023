#!/bin/sh
# quilmar-crc --section on SCTE-35 cues: after the section's table, length and CRC, the cue's
# fields, a line each for the section, the command, each event and each descriptor; the verdict
# stays the CRC's. The cues are the published sample messages of SCTE 35, and made from them.
# Usage: cue_cli_test.sh QUILMAR_CRC [EMULATOR [ARG]...]
set -u
. "$(dirname "$0")/expect.sh"
in_work_folder
use_program "$@"

# time_signal - Placement Opportunity Start, as the standard prints it.
run "a time_signal with a segmentation descriptor" 0 "table: SCTE-35 (0xFC)
length: 55 bytes (section_length 52)
CRC: 9AC9D17E
cue: protocol_version 0, pts_adjustment 0 (00:00:00.000), cw_index 0xFF, tier 0xFFF, splice_command_length 5
command: time_signal, splice time 1924989008 (05:56:28.766)
descriptor: segmentation_descriptor (0x02), identifier CUEI, 28 bytes: segmentation_event_id 0x4800008E, segmentation_type_id 0x34 (Provider Placement Opportunity Start), upid type 0x08 (TI), upid 000000002CA0A18A, segment_num 2, segments_expected 0, segmentation_duration 27630000 (00:05:07.000), program segmentation, web_delivery_allowed 0, no_regional_blackout 1, archive_allowed 1, device_restrictions 3
OK" --section --base64 /DA0AAAAAAAA///wBQb+cr0AUAAeAhxDVUVJSAAAjn/PAAGlmbAICAAAAAAsoKGKNAIAmsnRfg==

# The splice_insert sample with a pts_adjustment that carries its splice time past 2^33 to 10 s.
run "a splice_insert, its time adjusted over the wrap" 0 "table: SCTE-35 (0xFC)
length: 50 bytes (section_length 47)
CRC: 35F58698
cue: protocol_version 0, pts_adjustment 6654524274 (20:32:19.158), cw_index 0xFF, tier 0xFFF, splice_command_length 20
command: splice_insert
event: splice_event_id 0x4800008F, out_of_network 1, program splice, splice time 900000 (00:00:10.000) = pts_time 1936310318 + pts_adjustment, break_duration 5426421 (00:01:00.293), auto_return 1, unique_program_id 0, avail_num 0, avails_expected 0
descriptor: avail_descriptor (0x00), identifier CUEI, 8 bytes
OK" --section --base64 /DAvAAGMo/ty///wFAVIAACPf+/+c2nALv4AUsz1AAAAAAAKAAhDVUVJAAABNTX1hpg=

# Its splice_command_length made 64, the CRC made right: the fields say where they fail, and
# the CRC, which verifies, gives the verdict.
run "a command longer than the section" 0 "table: SCTE-35 (0xFC)
length: 50 bytes (section_length 47)
CRC: B9A373B5
cue: protocol_version 0, pts_adjustment 0 (00:00:00.000), cw_index 0xFF, tier 0xFFF, splice_command_length 64
command: splice_insert
problem: splice_command_length 64 runs past the section: 32 bytes are left before the CRC
OK" --section --hex "FC 30 2F 00 00 00 00 00 00 FF FF F0 40 05 48 00 00 8F 7F EF FE 73 69 C0 2E
    FE 00 52 CC F5 00 00 00 00 00 0A 00 08 43 55 45 49 00 00 01 35 B9 A3 73 B5"

# time_signal - Placement Opportunity End with a bit of its upid flipped, from a file: the cue
# is shown as it stands, and its CRC fails it.
printf '\374\060\057\000\000\000\000\000\000\377\377\360\005\006\376\164\142\220\240\000\031\002\027CUEIH\000\000\216\177\237\010\010\000\000\000\000\054\240\241\2135\002\000\251\314\147\130' \
    >cue.bin
crc --section cue.bin
expect "a cue with a bad CRC: exit status" 1 "$status"
expect "a cue with a bad CRC" "CRC: stored A9CC6758, computed 75A1FDEF, which matches no related checksum
command: time_signal, splice time 1952616608 (06:01:35.740)
descriptor: segmentation_descriptor (0x02), identifier CUEI, 23 bytes: segmentation_event_id 0x4800008E, segmentation_type_id 0x35 (Provider Placement Opportunity End), upid type 0x08 (TI), upid 000000002CA0A18B, segment_num 2, segments_expected 0, program segmentation, web_delivery_allowed 1, no_regional_blackout 1, archive_allowed 1, device_restrictions 3
cue.bin: FAILED" "$(sed -n '3p;5,$p' out)"

all_passed
