#include "cli/options/option_table.h"

#include "cli/options/live_option_parsers.h"
#include "cli/options/option_parsers.h"

namespace {

constexpr OptionRow kChecksumOptions[] = {
    {
        .longName = "--tag",
        .takenBy = CommandsOf({Command::kChecksum}),
        .flag = &Options::tag,
        .help = "write CRC-32/MPEG-2 (NAME) = CHECKSUM instead, which says the CRC\n",
        .manual = R"man(Write each line as
.BI "CRC\-32/MPEG\-2 (" NAME ") = " CHECKSUM
instead, which names the checksum.
Not with
.BR \-\-stm32 ,
.BR \-\-hex ,
.BR \-\-check ,
.B \-\-related
or
.BR \-\-expect .
)man",
    },
    {
        .longName = "--check",
        .shortName = "-c",
        .selects = Command::kCheck,
        .takenBy = CommandsOf({Command::kCheck}),
        .help = "read lines of either form from the FILEs and check each file named\n"
                "there, relative to the current directory (- is standard input):\n"
                "print NAME: OK or NAME: FAILED (the checksum in either case,\n"
                "leading zeros or not)\n",
        .manual = R"man(Read checksum lists from the
.IR FILE s
(standard input for \- or no
.IR FILE )
and check each file listed there, relative to the current directory.
For each file it prints
.IB NAME ": OK"
or
.IB NAME ": FAILED"
(\c
.IB NAME ": FAILED open or read"
for a file that cannot be read, with the reason on standard error).
A summary such as "quilmar\-crc: WARNING: 1 computed checksum did NOT match" follows each list
with failures.
See
.B LIST FORMAT
below.
)man",
    },
    {
        .longName = "--quiet",
        .takenBy = CommandsOf({Command::kCheck}),
        .flag = &Options::quiet,
        .elsewhere = "--quiet is only meaningful with --check",
        .help = "with --check, print nothing for files that match\n",
        .manual = R"man(With
.BR \-\-check ,
print nothing for files that match.
)man",
    },
    {
        .longName = "--status",
        .takenBy = CommandsOf({Command::kCheck}),
        .flag = &Options::status,
        .elsewhere = "--status is only meaningful with --check",
        .help = "with --check, print no results: the exit status says it\n",
        .manual = R"man(With
.BR \-\-check ,
print no results and no summary: the exit status says it.
Why a list or a file could not be read still goes to standard error.
)man",
    },
    {
        .longName = "--ignore-missing",
        .takenBy = CommandsOf({Command::kCheck}),
        .flag = &Options::ignoreMissing,
        .elsewhere = "--ignore-missing is only meaningful with --check",
        .help = "with --check, pass over listed files that do not exist\n",
        .manual = R"man(With
.BR \-\-check ,
a listed file that does not exist is neither printed nor a failure.
A list in which no file was verified fails ("quilmar\-crc:
.IR FILE :
no file was verified").
)man",
    },
    {
        .longName = "--hex",
        .value = "DIGITS",
        .takenBy = CommandsOf({Command::kHex, Command::kSection, Command::kIdentify}),
        .listIn = CommandsOf({Command::kIdentify}),
        .takeValue = TakeHexDigits,
        .help = "checksum of the bytes that DIGITS spell, two digits (0-9, a-f, A-F)\n"
                "per byte; an odd count reads as if led by 0, and blanks may separate\n"
                "groups of digits when every group holds whole bytes (\"00 b0 0d\")\n",
        .manual = R"man(Print the checksum of the bytes that
.I DIGITS
spell, two hexadecimal digits (0\-9, a\-f, A\-F) per byte.
Without blanks an odd count reads as if led by a 0.
Blanks (spaces, tabs, line ends) may separate groups of digits as long as every group holds
whole bytes ("00 b0 0d", "00b0 0d00"); "0 0b0" is refused, at the position of the group that
splits a byte.
Takes no
.I FILE
and none of the firmware options.
)man",
    },
    {
        .longName = "--related",
        .takenBy = CommandsOf({Command::kChecksum, Command::kHex}),
        .flag = &Options::related,
        .help = "print every related checksum, one per line: 8 hex digits, two\n"
                "blanks, the model (CRC-32/MPEG-2, CRC-32/MPEG-2 bytes reversed,\n"
                "CRC-32/BZIP2, CRC-32/ISO-HDLC, CRC-32/JAMCRC, STM32 words pad FF,\n"
                "STM32 words pad 00) and, for a file, two blanks and its name\n",
        .manual =
            R"man(Print every related checksum of each input, one per line: 8 hexadecimal digits, two blanks,
the name of the checksum and, for a file, two blanks and its name.
The related checksums, in this order, are CRC\-32/MPEG\-2, CRC\-32/MPEG\-2 bytes reversed (as a
checksum stored little\-endian reads), CRC\-32/BZIP2, CRC\-32/ISO\-HDLC (the CRC\-32 of zlib, ZIP and
Ethernet), CRC\-32/JAMCRC, STM32 words pad FF and STM32 words pad 00 (see
.BR \-\-stm32 ).
Each input is read once for all of them.
Not with
.BR \-\-stm32 ,
.B \-\-insert
or
.BR \-\-expect .
)man",
    },
    {
        .longName = "--expect",
        .value = "CHECKSUM",
        .takenBy = CommandsOf({Command::kChecksum, Command::kHex}),
        .takeValue = TakeExpected,
        .help = "print NAME: OK or NAME: FAILED (OK or FAILED for --hex); a\n"
                "failure says which related checksum CHECKSUM is, if any. CHECKSUM is\n"
                "1 to 8 hex digits, optionally led by 0x, blanks between byte pairs\n"
                "allowed (\"03 76 E6 E7\")\n",
        .manual = R"man(Compare each input with
.I CHECKSUM
and print
.IB NAME ": OK"
or
.IB NAME ": FAILED"
(a bare OK or FAILED for
.BR \-\-hex ).
On a failure, standard error says which related checksum
.I CHECKSUM
is, if any: "quilmar\-crc: nine.txt: computed 376E6E7, expected E7E67603, which is its
CRC\-32/MPEG\-2 bytes reversed".
.I CHECKSUM
is 1 to 8 hexadecimal digits of either case, optionally led by 0x, with blanks allowed between
byte pairs ("03 76 E6 E7").
With firmware options it checks the value they select; with
.B \-\-stm32
it shows the computed STM32 value.
Not with
.BR \-\-insert .
)man",
    },
};

constexpr OptionRow kFirmwareOptions[] = {
    {
        .longName = "--stm32",
        .takenBy = CommandsOf({Command::kChecksum}),
        .flag = &Options::stm32,
        .help = "the STM32 CRC unit's value: the data as 32-bit little-endian words,\n"
                "each group of 4 bytes taken last byte first; a length that is not a\n"
                "multiple of 4 is an error unless --pad says how the firmware pads it\n",
        .manual =
            R"man(Compute what the STM32 microcontrollers' CRC unit gives in its reset configuration when
firmware feeds it the data as 32\-bit words read from little\-endian memory: each aligned group
of 4 bytes is taken last byte first, then CRC\-32/MPEG\-2.
A length that is not a multiple of 4 is an error unless
.B \-\-pad
says how the firmware pads the last word.
With
.BR \-\-ihex ,
.B \-\-srec
or
.BR \-\-range ,
the words are those of the selected image.
)man",
    },
    {
        .longName = "--pad",
        .value = "BYTE",
        .takenBy = CommandsOf({Command::kChecksum}),
        .takeValue = TakePad,
        .help = "with --stm32, the byte (hex, FF or 00) that fills the last word\n",
        .manual = R"man(With
.BR \-\-stm32 ,
the byte (hexadecimal, for example FF or 00) that fills the last word after the data, before
the word is reversed.
)man",
    },
    {
        .longName = "--ihex",
        .takenBy = CommandsOf({Command::kChecksum}),
        .flag = &Options::ihex,
        .help = "FILE is Intel HEX: checksum the memory image it describes, from its\n"
                "lowest to one past its highest written address\n",
        .manual = R"man(Each
.I FILE
is Intel HEX (records 00 to 05): checksum the memory image it describes, from its lowest to one
past its highest written address.
Records may come in any address order; lines may end in LF or CR LF.
)man",
    },
    {
        .longName = "--srec",
        .takenBy = CommandsOf({Command::kChecksum}),
        .flag = &Options::srec,
        .help = "FILE is Motorola S-records, read the same way\n",
        .manual = R"man(Each
.I FILE
is Motorola S\-records (S0 to S9), read the same way.
)man",
    },
    {
        .longName = "--elf",
        .takenBy = CommandsOf({Command::kChecksum}),
        .flag = &Options::elf,
        .help = "FILE is ELF (32 or 64-bit, either byte order): the memory image is\n"
                "the loadable segments' file bytes at their load addresses, without\n"
                ".bss; --insert also takes a SYMBOL of 4 bytes from .symtab, and writes\n"
                "the checksum into the ELF file's own bytes; the other image options\n"
                "read an ELF file as ELF too, and say so on standard error\n",
        .manual = R"man(Each
.I FILE
is ELF (ELF32 or ELF64, little\- or big\-endian): the memory image is the file bytes of its
loadable segments (PT_LOAD) at their physical, load addresses, as a flash programmer writes
them; what a segment adds in memory beyond its file bytes, such as
.BR .bss ,
is left out, and
.B .data
is found where it is stored in flash, not at its RAM address.
Two segments that overlap are an error.
With
.BR \-\-insert ,
.I ADDR
may also be a
.I SYMBOL
of 4 bytes in the file's
.BR .symtab ;
the checksum is written into the copy of the ELF file at the file offset that holds that load
address, which must lie in a segment's file bytes, and every other byte stays.
The other image options read a file that starts as an ELF file does as ELF too, and say so on
standard error, for example "quilmar\-crc: fw.elf: read as ELF".
)man",
    },
    {
        .longName = "--regions",
        .takenBy = CommandsOf({Command::kChecksum}),
        .flag = &Options::regions,
        .help = "before the checksum line, a line for each region of the span that the\n"
                "file writes, with the lines or segments that wrote it, and for each\n"
                "gap, with the fill byte it took\n",
        .manual =
            R"man(Before the checksum line, print what covered the checksummed span: a line for each run of
addresses that the file writes, with the record lines or ELF segments that wrote it, such as
"region 0x08000000:0x08000028, 40 bytes, from segment 0", and one for each gap, with the fill
byte it took, such as "gap 0x08000028:0x08000400, 984 bytes of FF".
For a binary file the region is "from the file".
Not with
.BR "\-o \-" .
)man",
    },
    {
        .longName = "--range",
        .value = "START:END",
        .takenBy = CommandsOf({Command::kChecksum, Command::kCompare}),
        .takeValue = TakeRange,
        .help = "checksum addresses START to END, END exclusive (hex with 0x,\n"
                "or decimal; for other files, offsets); data outside is left out\n",
        .manual = R"man(Checksum the addresses from
.I START
to
.IR END ,
.I END
excluded (each hexadecimal with 0x, or decimal; at most 4 GiB); data outside is left out.
For a binary file these are offsets.
)man",
    },
    {
        .longName = "--fill",
        .value = "BYTE",
        .takenBy = CommandsOf({Command::kChecksum, Command::kCompare}),
        .takeValue = TakeFill,
        .help = "the byte for every address of the span the file does not write\n"
                "(hex, default FF); a line on standard error tells what was filled\n",
        .manual =
            R"man(The byte (hexadecimal, FF by default) for every address of the span that the file does not
write.
When anything was filled, a line on standard error says what, for example
"quilmar\-crc: app.hex: span 0x08000000:0x08010028: filled 2 gaps, 65416 bytes of FF".
)man",
    },
    {
        .longName = "--insert",
        .value = "ADDR",
        .takenBy = CommandsOf({Command::kChecksum}),
        .takeValue = TakeInsert,
        .help = "write the input to OUT in its own format with the checksum stored\n"
                "at ADDR in 4 bytes, outside the checksummed span; for a binary file\n"
                "ADDR is an offset, and end means right after the last byte; bytes\n"
                "between the image's end and ADDR are the fill byte (in a record\n"
                "file only with --fill: ECC flash keeps unwritten words writable)\n",
        .manual = R"man(Write the input to
.I OUT
in its own format with the checksum stored at
.I ADDR
in 4 bytes, which must lie outside the checksummed span.
For a binary file
.I ADDR
is an offset, and
.B end
means right after the last byte (for a record file: right after the highest written address).
Bytes between the image's end and
.I ADDR
are the fill byte; a record file gets records for them only with
.BR \-\-fill ,
for a word of ECC flash written even as erased cannot be programmed again.
The usual checksum line is printed.
Not with
.B \-\-related
or
.BR \-\-expect .
)man",
        .words = "end",
    },
    {
        .longName = "--endian",
        .value = "big|little",
        .takenBy = CommandsOf({Command::kChecksum}),
        .takeValue = TakeEndian,
        .help = "the order of the 4 bytes, big by default\n",
        .manual = R"man(The order of the 4 inserted bytes; big by default.
)man",
        .words = "big little",
    },
    {
        .shortName = "-o",
        .value = "OUT",
        .takenBy = CommandsOf({Command::kChecksum}),
        .takeValue = TakeOutput,
        .help = "with --insert, the file to write (never the input); it appears\n"
                "whole or not at all; - writes the image to standard output and\n"
                "the checksum line to standard error\n",
        .manual = R"man(With
.BR \-\-insert ,
the file to write, never the input.
It is written under a temporary name beside itself and renamed once complete: on any error no
.I OUT
is left, and one that was there stays as it was.
.B \-o \-
writes the image to standard output and the checksum line to standard error.
)man",
        .wordIsFile = true,
    },
};

constexpr std::string_view kLiveOptionsGoWithTs =
    "--interval, --down-after, --duration and --metrics go with --ts and a live stream";

constexpr OptionRow kStreamOptions[] = {
    {
        .longName = "--ts",
        .selects = Command::kTs,
        .takenBy = CommandsOf({Command::kTs}),
        .help = "read each FILE as an MPEG transport stream and check the CRC of every\n"
                "table section on its table PIDs (PAT, CAT, TSDT, NIT, SDT/BAT, EIT,\n"
                "RST, TDT/TOT, 0x1FFB, the PMTs the PAT names and the streams of\n"
                "sections the PMTs declare): the packets, a table of the sections per\n"
                "PID and table, each bad section (the first 10 per PID), the checks\n"
                "of TR 101 290 on the stream's PCR clock, each PID's rates, and\n"
                "NAME: OK or NAME: FAILED\n",
        .manual = R"man(Read each
.I FILE
as an MPEG transport stream and check the CRC of every table section on its table PIDs: PAT,
CAT, TSDT, NIT, SDT/BAT, EIT, RST, TDT/TOT, 0x1FFB, the PMTs and NIT that a verified PAT names
and the streams of sections (types 0x05, 0x0A to 0x0D, 0x86) that a verified PMT declares.
Packets of 188, 192 and 204 bytes are told apart by their sync bytes.
The report gives the packet size and count, a table of the sections per PID and table (CRC OK,
CRC bad, no CRC, incomplete), what went wrong on each PID (continuity jumps, damaged or
scrambled packets), each bad section (the first 10 per PID) with its packet, offset, stored and
computed CRC and what the stored value is, the checks of ETSI TR 101 290 of priority 1 and 2
(and SI_repetition_error and Unreferenced_PID) with each count and first occurrence on the
stream clock that the PCRs give, each PID's packets and bitrates, and a last line
.IB NAME ": OK"
or
.IB NAME ": FAILED"
with the counts.
A section cut short by lost packets is incomplete, never bad.
)man",
    },
    {
        .longName = "--packet-size",
        .value = "N",
        .takenBy = CommandsOf({Command::kTs}),
        .takeValue = TakePacketSize,
        .elsewhere = "--packet-size, --pid and --strict go with --ts",
        .help = "the packets are N bytes (188, 192 or 204) instead of as the sync\n"
                "bytes show\n",
        .manual = R"man(The packets are
.I N
bytes (188, 192 or 204) instead of as the sync bytes show.
)man",
        .words = "188 192 204",
    },
    {
        .longName = "--pid",
        .value = "PID",
        .takenBy = CommandsOf({Command::kTs}),
        .listIn = CommandsOf({Command::kTs}),
        .takeValue = TakePid,
        .elsewhere = "--packet-size, --pid and --strict go with --ts",
        .help = "check the sections on PID too (hex with 0x, or decimal); repeatable\n",
        .manual = R"man(Check the sections on
.I PID
too (hex with 0x, or decimal); may be given more than once.
)man",
    },
    {
        .longName = "--strict",
        .takenBy = CommandsOf({Command::kTs}),
        .flag = &Options::strict,
        .elsewhere = "--packet-size, --pid and --strict go with --ts",
        .help = "fail on incomplete sections and on errors of TR 101 290 priority 1\n"
                "too\n",
        .manual =
            R"man(Fail a stream with incomplete sections, or with an error of a check of TR 101 290 priority 1,
too.
)man",
    },
    {
        .longName = "--pcr-limit",
        .value = "40|100",
        .takenBy = CommandsOf({Command::kTs}),
        .takeValue = TakePcrLimit,
        .elsewhere = "--pcr-limit, --pid-timeout and --pts-limit go with --ts",
        .help = "the longest PCR interval in ms: 40 as DVB says (the default), or 100\n"
                "as MPEG-2 systems allows\n",
        .manual = R"man(The longest interval between two PCRs of a program before
.B PCR_repetition_error
counts: 40 milliseconds as DVB says (the default), or 100 as MPEG\-2 systems allows.
)man",
        .words = "40 100",
    },
    {
        .longName = "--pid-timeout",
        .value = "SECONDS",
        .takenBy = CommandsOf({Command::kTs}),
        .takeValue = TakePidTimeout,
        .elsewhere = "--pcr-limit, --pid-timeout and --pts-limit go with --ts",
        .help = "how long a PID that a PMT declares may go without a packet before\n"
                "PID_error counts (default 5)\n",
        .manual =
            R"man(How long, in whole seconds, an elementary stream that a PMT declares may go without a
packet before
.B PID_error
counts (default 5: ten times the longest PAT and PMT interval, so that a stream that stops is
found soon and a short gap of an encoder is no error).
Subtitle and SCTE\-35 cue streams are not held to it: they carry packets only while there is
something to show or to splice.
)man",
    },
    {
        .longName = "--pts-limit",
        .value = "MS",
        .takenBy = CommandsOf({Command::kTs}),
        .takeValue = TakePtsLimit,
        .elsewhere = "--pcr-limit, --pid-timeout and --pts-limit go with --ts",
        .help = "the longest interval in ms between two PTSs of a video or audio\n"
                "stream before PTS_error counts (default 700)\n",
        .manual =
            R"man(The longest interval, in milliseconds, between two PTSs of a video or audio stream before
.B PTS_error
counts (default 700).
)man",
    },
    {
        .longName = "--json",
        .takenBy = CommandsOf({Command::kTs, Command::kIdentify}),
        .flag = &Options::json,
        .elsewhere = "--json goes with --ts or --identify",
        .help = "print one JSON document instead of the lines\n",
        .manual = R"man(Print one JSON document for all the streams (with
.BR \-\-identify :
for all the fits) instead of the lines.
)man",
    },
    {
        .longName = "--interval",
        .value = "SECONDS",
        .takenBy = CommandsOf({Command::kTs}),
        .takeValue = TakeInterval,
        .elsewhere = kLiveOptionsGoWithTs,
        .help = "with a live stream (udp://, rtp://, srt://), a line every SECONDS\n"
                "(1 by default)\n",
        .manual = R"man(With a live stream
.RB ( udp:// ", " rtp:// ", " srt:// ),
print a line every
.I SECONDS
(1 by default): bitrates, packets and the errors of the interval.
)man",
    },
    {
        .longName = "--down-after",
        .value = "SECONDS",
        .takenBy = CommandsOf({Command::kTs}),
        .takeValue = TakeDownAfter,
        .elsewhere = kLiveOptionsGoWithTs,
        .help = "with a live stream, say stream_down after SECONDS without data\n"
                "(3 by default)\n",
        .manual = R"man(With a live stream, say
.B stream_down
after
.I SECONDS
without data (3 by default), and
.B stream_up
when data comes again.
)man",
    },
    {
        .longName = "--duration",
        .value = "SECONDS",
        .takenBy = CommandsOf({Command::kTs}),
        .takeValue = TakeDuration,
        .elsewhere = kLiveOptionsGoWithTs,
        .help = "with a live stream, stop after SECONDS and print the report of the\n"
                "whole run (else at Ctrl-C or SIGTERM)\n",
        .manual = R"man(With a live stream, stop after
.I SECONDS
and print the report of the whole run, as for a file; without it the run ends at Ctrl\-C
or SIGTERM (Ctrl\-Break on Windows) with the same report.
)man",
    },
    {
        .longName = "--metrics",
        .value = "FILE",
        .takenBy = CommandsOf({Command::kTs}),
        .takeValue = TakeMetrics,
        .elsewhere = kLiveOptionsGoWithTs,
        .help = "with a live stream, rewrite FILE every interval with the counters in\n"
                "the Prometheus text format (for node_exporter's textfile collector)\n",
        .manual = R"man(With a live stream, rewrite
.I FILE
every interval, atomically, with the counters in the Prometheus text exposition format, for
node_exporter's textfile collector.
)man",
        .wordIsFile = true,
    },
    {
        .longName = "--section",
        .selects = Command::kSection,
        .takenBy = CommandsOf({Command::kSection}),
        .help = "check one table section: FILE holds it, or --hex DIGITS or\n"
                "--base64 TEXT spell it; prints its table, length and CRC, then OK or\n"
                "FAILED\n",
        .manual = R"man(Check one table section: the one
.I FILE
holds, or the bytes that
.BI \-\-hex " DIGITS"
or
.BI \-\-base64 " TEXT"
give.
Prints its table, its length and its CRC, then OK or FAILED.
Only stuffing (FF bytes) may follow the section: any other byte after it fails it.
)man",
    },
    {
        .longName = "--base64",
        .value = "TEXT",
        .takenBy = CommandsOf({Command::kSection}),
        .takeValue = TakeBase64,
        .elsewhere = "--base64 goes with --section",
        .help = "with --section, the section in base64\n",
        .manual = R"man(With
.BR \-\-section ,
the section in base64 (the standard or the URL\-safe alphabet, padding optional).
)man",
    },
};

constexpr OptionRow kIdentifyOptions[] = {
    {
        .longName = "--identify",
        .selects = Command::kIdentify,
        .takenBy = CommandsOf({Command::kIdentify}),
        .help = "each FILE and each --hex DIGITS is a sample of data with its 32-bit\n"
                "CRC: try the 12 CRC-32 models of the catalogue and the other models\n"
                "of polynomial 0x04C11DB7 (start 0 or FFFFFFFF, reflected or not,\n"
                "inverted or not), the CRC in the last or first 4 bytes, big- or\n"
                "little-endian, over all other bytes or all but the first 1 to 16, as\n"
                "bytes or as 16- or 32-bit words with their bytes swapped; print every\n"
                "combination that fits all samples, simplest first, and how many were\n"
                "tried; then solve for any other CRC-32 (polynomial, start, final XOR,\n"
                "reflections) in the same layouts and print each model that fits;\n"
                "exit status 1 when none fits\n",
        .manual = R"man(Each
.I FILE
and each
.BI \-\-hex " DIGITS"
(which may be given more than once here) is a sample of data with its 32\-bit CRC.
Tries the 12 CRC\-32 models of the public catalogue and the other models of polynomial
0x04C11DB7, the CRC in the last or the first 4 bytes, big\- or little\-endian, over all other
bytes or all but the first 1 to 16, as bytes or as 16\- or 32\-bit words with their bytes
swapped; prints every combination that fits all samples, simplest first, and how many were
tried.
Then solves for any other CRC\-32 model in the same layouts: the polynomial from samples of one
length, start and final XOR with samples of another; prints each solved model that fits in the
catalogue's parameters, and on standard error what the samples lack when none is pinned down.
)man",
    },
    {
        .longName = "--crc",
        .value = "VALUE",
        .takenBy = CommandsOf({Command::kIdentify}),
        .takeValue = TakeCrcApart,
        .elsewhere = "--crc goes with --identify",
        .help = "with --identify and one sample: its CRC, apart from the data; hex as\n"
                "--expect reads it, or decimal with 9 or 10 digits (000012345 is 12345)\n",
        .manual = R"man(With
.B \-\-identify
and one sample: its CRC, apart from the data; hex as
.B \-\-expect
reads it, or decimal with 9 or 10 digits.
)man",
    },
    {
        .longName = "--trailer",
        .value = "be|le",
        .selects = Command::kTrailer,
        .takenBy = CommandsOf({Command::kTrailer}),
        .takeValue = TakeTrailer,
        .help = "check that the last 4 bytes of each FILE hold the CRC-32/MPEG-2 of\n"
                "the bytes before them, big- or little-endian: NAME: OK or NAME: FAILED\n"
                "(computed X, stored Y), and why on standard error as with --expect\n",
        .manual = R"man(Check that the last 4 bytes of each
.I FILE
hold the CRC\-32/MPEG\-2 of the bytes before them, big\- or little\-endian:
.IB NAME ": OK"
or
.IB NAME ": FAILED"
with the computed and the stored value.
)man",
        .words = "be le",
    },
    {
        .longName = "--compare",
        .selects = Command::kCompare,
        .takenBy = CommandsOf({Command::kCompare}),
        .help = "of two images of one firmware (ELF, Intel HEX, S-records, known by\n"
                "how they start, or a binary at --base), print where they differ and\n"
                "what each holds there, then the checksum of each over the same span\n"
                "(--range, or both images; gaps --fill); exit 1 when they differ\n",
        .manual =
            R"man(Of two images of one firmware, each ELF, Intel HEX or S\-records (known by how the file
starts) or else a binary placed at
.BR \-\-base ,
print the first runs of addresses where they differ, such as
"0x08000028:0x08000400, 984 bytes: app.elf holds nothing (the fill, FF), app.bin holds 00",
then the checksum of each over the same span: the
.B \-\-range
given, or from the lower start to the higher end of the two, with every unwritten address the
.B \-\-fill
byte.
The exit status is 1 when the two checksums differ.
)man",
    },
    {
        .longName = "--base",
        .value = "ADDRESS",
        .takenBy = CommandsOf({Command::kCompare}),
        .takeValue = TakeBase,
        .elsewhere = "--base goes with --compare",
        .help = "with --compare, the address of a binary's first byte (hex with 0x, or\n"
                "decimal; 0 by default)\n",
        .manual = R"man(With
.BR \-\-compare ,
the address of a binary's first byte (hexadecimal with 0x, or decimal); 0 by default.
)man",
    },
};

constexpr OptionRow kOtherOptions[] = {
    {
        .longName = "--help",
        .selects = Command::kHelp,
        .help = "show this help and exit\n",
        .manual = R"man(Show a summary of the options and exit.
)man",
    },
    {
        .longName = "--version",
        .selects = Command::kVersion,
        .help = "show the version and exit\n",
        .manual = R"man(Show the version, and the checksum code this processor runs, and exit.
)man",
    },
};

constexpr OptionSection kSections[] = {
    {.rows = kChecksumOptions},
    {
        .helpTitle = "Firmware images:",
        .manTitle = "Firmware images",
        .rows = kFirmwareOptions,
        .helpNote =
            "  --expect and --related work on the selected image (--related not with --stm32);\n"
            "  --tag not with --stm32; --check and --hex take none of these options\n",
        .manNote = R"man(.PP
.BR \-\-check " and " \-\-hex
take none of the firmware options.
)man",
    },
    {.helpTitle = "Transport streams:", .manTitle = "Transport streams", .rows = kStreamOptions},
    {.helpTitle = "Which CRC is this?", .manTitle = "Which CRC is this?", .rows = kIdentifyOptions},
    {.manTitle = "Other options", .rows = kOtherOptions},
};

}  // namespace

std::span<const OptionSection> OptionSections() {
    return kSections;
}
