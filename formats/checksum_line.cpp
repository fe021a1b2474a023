#include "formats/checksum_line.h"

#include "core/crc32.h"
#include "core/hex_digits.h"
#include "core/related_checksums.h"

namespace {

// The tag names the model by the name the related checksums know it by.
const std::string kTagStart = std::string(RelatedModelName(RelatedModel::kMpeg2)) + " (";
constexpr std::string_view kTagEnd = ") = ";

bool NeedsEscape(std::string_view name, std::string_view special) {
    return name.find_first_of(special) != std::string_view::npos;
}

std::string Escape(std::string_view name) {
    std::string escaped;
    for (const char c : name) {
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::optional<std::string> Unescape(std::string_view name) {
    std::string plain;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '\\') {
            plain += name[i];
            continue;
        }
        if (++i == name.size()) {
            return std::nullopt;
        }
        switch (name[i]) {
            case '\\':
                plain += '\\';
                break;
            case 'n':
                plain += '\n';
                break;
            case 'r':
                plain += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return plain;
}

// "CRC-32/MPEG-2 (NAME) = CHECKSUM"; the name ends at the last ") = ".
std::optional<ChecksumLine> ParseTagged(std::string_view line) {
    const std::size_t nameEnd = line.rfind(kTagEnd);
    if (nameEnd == std::string_view::npos || nameEnd <= kTagStart.size()) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> crc =
        ParseChecksumDigits(line.substr(nameEnd + kTagEnd.size()));
    if (!crc) {
        return std::nullopt;
    }
    const std::string_view name = line.substr(kTagStart.size(), nameEnd - kTagStart.size());
    return ChecksumLine{*crc, std::string(name)};
}

// "CHECKSUM  NAME", "CHECKSUM *NAME" or "CHECKSUM NAME".
std::optional<ChecksumLine> ParseUntagged(std::string_view line) {
    const std::size_t digitsEnd = line.find(' ');
    if (digitsEnd == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> crc = ParseChecksumDigits(line.substr(0, digitsEnd));
    if (!crc) {
        return std::nullopt;
    }
    std::size_t nameStart = digitsEnd + 1;
    if (nameStart < line.size() && (line[nameStart] == ' ' || line[nameStart] == '*')) {
        ++nameStart;
    }
    if (nameStart == line.size()) {
        return std::nullopt;
    }
    return ChecksumLine{*crc, std::string(line.substr(nameStart))};
}

}  // namespace

std::string FormatChecksumLine(std::uint32_t crc, std::string_view name, bool tagged,
                               bool backslashInNames) {
    const bool escaped = NeedsEscape(name, backslashInNames ? "\\\n\r" : "\n\r");
    std::string line = escaped ? "\\" : "";
    const std::string shownName = escaped ? Escape(name) : std::string(name);
    if (tagged) {
        line.append(kTagStart).append(shownName).append(kTagEnd).append(FormatChecksum(crc));
    } else {
        line.append(FormatChecksum(crc)).append("  ").append(shownName);
    }
    return line;
}

std::string ShownName(std::string_view name) {
    if (!NeedsEscape(name, "\n\r")) {
        return std::string(name);
    }
    std::string shown = "\\";
    return shown.append(Escape(name));
}

std::optional<ChecksumLine> ParseChecksumLine(std::string_view line) {
    const bool escaped = line.starts_with('\\');
    if (escaped) {
        line.remove_prefix(1);
    }
    std::optional<ChecksumLine> parsed =
        line.starts_with(kTagStart) ? ParseTagged(line) : ParseUntagged(line);
    if (!parsed || parsed->name.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    if (escaped) {
        std::optional<std::string> name = Unescape(parsed->name);
        if (!name) {
            return std::nullopt;
        }
        parsed->name = std::move(*name);
    }
    return parsed;
}
