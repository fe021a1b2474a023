#include "cli/options/option_documents.h"

#include <string_view>

#include "cli/options/option_table.h"

namespace {

constexpr std::string_view kCompletionStart =
    R"bash(# Bash completion of quilmar-crc's options and of the words some of them take.

# Every option, in one list; an option that takes an argument ends in "=" here (on the command
# line its argument is the next word).
_quilmar_crc_options=(
)bash";

constexpr std::string_view kCompletionMiddle = R"bash()

_quilmar_crc() {
    local current=${COMP_WORDS[COMP_CWORD]} previous=
    [ "$COMP_CWORD" -gt 0 ] && previous=${COMP_WORDS[COMP_CWORD - 1]}
    local option
    for option in "${_quilmar_crc_options[@]}"; do
        if [ "$option" = "$previous=" ]; then
            _quilmar_crc_argument "$previous" "$current"
            return
        fi
    done
    if [[ $current == -* ]]; then
        COMPREPLY=($(compgen -W "${_quilmar_crc_options[*]%=}" -- "$current"))
    else
        # Files, through readline's own completion (complete -o default).
        COMPREPLY=()
    fi
}

# _quilmar_crc_argument OPTION WORD: what OPTION takes; a file for -o, nothing offered for a
# number or hex digits.
_quilmar_crc_argument() {
    case $1 in
)bash";

constexpr std::string_view kCompletionEnd = R"bash(    *)
        compopt +o default 2>/dev/null
        COMPREPLY=()
        ;;
    esac
}

complete -o default -F _quilmar_crc quilmar-crc
)bash";

// "-c --check", "--hex=": the row's names as the completion's list holds them.
std::string CompletedNames(const OptionRow& row) {
    std::string names(row.shortName);
    if (!row.longName.empty()) {
        names.append(names.empty() ? "" : " ").append(row.longName);
    }
    if (!row.value.empty()) {
        names.append("=");
    }
    return names;
}

// The branch of _quilmar_crc_argument for the row, or "" when nothing is offered for its value.
std::string ArgumentBranch(const OptionRow& row) {
    std::string branch("    ");
    branch.append(MainName(row)).append(") ");
    if (row.wordIsFile) {
        return branch.append("COMPREPLY=() ;;\n");
    }
    if (!row.words.empty()) {
        return branch.append("COMPREPLY=($(compgen -W '")
            .append(row.words)
            .append("' -- \"$2\")) ;;\n");
    }
    return {};
}

// Roff's minus sign for every '-', so that the page shows options as they are typed.
std::string Roff(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        escaped += c == '-' ? "\\-" : std::string(1, c);
    }
    return escaped;
}

// ".B \-\-tag", ".BR \-c \", \" \-\-check", ".BI \-\-range \" START\" : END",
// ".BR \-\-endian \" \" big | little": the names in bold, a value to be replaced in italics and
// the words of a choice in bold.
std::string ManHeading(const OptionRow& row) {
    if (row.value.empty() && (row.shortName.empty() || row.longName.empty())) {
        return std::string(".B ").append(Roff(MainName(row)));
    }
    if (row.value.empty()) {
        return std::string(".BR ")
            .append(Roff(row.shortName))
            .append(" \", \" ")
            .append(Roff(row.longName));
    }
    const bool choice = row.value.find('|') != std::string_view::npos;
    const char separator = choice ? '|' : ':';
    std::string heading(choice ? ".BR " : ".BI ");
    heading.append(Roff(MainName(row))).append(choice ? " \" \" " : " \" ");
    std::string_view value = row.value;
    for (bool first = true; !value.empty(); first = false) {
        const std::size_t end = value.find(separator);
        if (!first) {
            heading.append(1, ' ').append(1, separator).append(1, ' ');
        }
        heading.append(Roff(value.substr(0, end)));
        if (first && !choice) {
            heading.append(1, '"');
        }
        value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
    }
    return heading;
}

}  // namespace

std::string BashCompletion() {
    std::string text(kCompletionStart);
    std::string branches;
    for (const OptionSection& section : OptionSections()) {
        text += "   ";
        for (const OptionRow& row : section.rows) {
            text.append(" ").append(CompletedNames(row));
            branches += ArgumentBranch(row);
        }
        text += "\n";
    }
    return text.append(kCompletionMiddle).append(branches).append(kCompletionEnd);
}

std::string ManPageOptions() {
    std::string text = ".SH OPTIONS\n";
    for (const OptionSection& section : OptionSections()) {
        if (!section.manTitle.empty()) {
            text.append(".SS ").append(section.manTitle).append("\n");
        }
        for (const OptionRow& row : section.rows) {
            text.append(".TP\n").append(ManHeading(row)).append("\n").append(row.manual);
        }
        text += section.manNote;
    }
    return text;
}
