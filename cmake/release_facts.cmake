# The program's facts, stated once for the whole build: its names and its maker's, where it keeps
# itself in the registry, the texts its installer writes there, and what the packages say it
# does. From them CMake writes into the build tree:
#   release-facts.json      every fact, for the release scripts and the manifests
#   release_facts.h         the facts that the programs themselves show or write, as C++ literals
#   release/QuilmarCRC32.wxs  the Checker's installer source
#   release/README.txt      the users' read-me of the Windows archives
# Texts are UTF-8.

set(QUILMAR_COMPANY "Orvek")
set(QUILMAR_PRODUCT "QuilmarCRC32")
# The Checker as users see it named: its window, its Start menu shortcut, its uninstall entry.
set(QUILMAR_CHECKER_NAME "QuilmarCRC32校验器")
set(QUILMAR_CHECKER_PROGRAM "${QUILMAR_PRODUCT}.exe")
set(QUILMAR_TOOL "quilmar-crc")
set(QUILMAR_MAINTAINER "${QUILMAR_COMPANY} <quilmar@orvek.example>")

# The registry under HKEY_CURRENT_USER. The context menu item lives in the class of every file,
# "*", which Windows merges over the machine's; Explorer shows the item's default value as its
# text, the Icon value as its icon, and starts the command key's default value.
set(QUILMAR_INSTALL_KEY "Software\\${QUILMAR_COMPANY}\\${QUILMAR_PRODUCT}")
set(QUILMAR_ALL_FILES_KEY "Software\\Classes\\*")
set(QUILMAR_FILE_SHELL_KEY "${QUILMAR_ALL_FILES_KEY}\\shell")
set(QUILMAR_CONTEXT_MENU_NAME "${QUILMAR_PRODUCT}")
set(QUILMAR_CONTEXT_MENU_KEY "${QUILMAR_FILE_SHELL_KEY}\\${QUILMAR_CONTEXT_MENU_NAME}")
set(QUILMAR_CONTEXT_MENU_ICON_VALUE "Icon")
# The icon value is the program's path and this; the command is the quoted path and this.
# Explorer starts the command once for each file of a choice of several: the switch tells each
# process so, and the first gathers the files of the others into one window.
set(QUILMAR_CONTEXT_MENU_ICON_INDEX ",0")
set(QUILMAR_MENU_SWITCH "/menu")
set(QUILMAR_CONTEXT_MENU_ARGUMENTS " ${QUILMAR_MENU_SWITCH} \"%1\"")
# The command that opens a file of the program's own class: the quoted path and this.
set(QUILMAR_OPEN_ARGUMENTS " \"%1\"")
set(QUILMAR_COMMAND_KEY "command")
# The checksum lists that the Checker verifies when opened: an extension of the program's own, so
# that associating it takes nothing from another program (".sfv" and ".crc" lists hold other
# CRCs). It points at the program's class, whose open command starts the Checker with the list.
set(QUILMAR_CLASSES_KEY "Software\\Classes")
set(QUILMAR_LIST_EXTENSION ".crc32mpeg2")
set(QUILMAR_LIST_CLASS "${QUILMAR_PRODUCT}.ChecksumList")
set(QUILMAR_LIST_CLASS_KEY "${QUILMAR_CLASSES_KEY}\\${QUILMAR_LIST_CLASS}")
set(QUILMAR_LIST_EXTENSION_KEY "${QUILMAR_CLASSES_KEY}\\${QUILMAR_LIST_EXTENSION}")

# The installer's texts. Its database holds ASCII until the Chinese ones are set, in code page
# 936: the item's text, the shortcut's 8.3 name, and the message that stops a downgrade.
set(QUILMAR_CONTEXT_MENU_TEXT "用 ${QUILMAR_PRODUCT} 计算校验码")
set(QUILMAR_SHORTCUT_SHORT_NAME "QUILMA~1")
set(QUILMAR_DOWNGRADE_MESSAGE_EN "A newer version of [ProductName] is already installed.")
set(QUILMAR_DOWNGRADE_MESSAGE_ZH "已安装更新版本的 [ProductName]。")

# What the packages say: a summary and a description of every mode of the command-line tool,
# in English and in Chinese, each paragraph one element; and the Checker's own, in Chinese.
set(QUILMAR_SUMMARY_EN "CRC-32/MPEG-2 checksums of files, firmware images and transport streams")
set(QUILMAR_DESCRIPTION_EN
    "${QUILMAR_TOOL} prints the CRC-32/MPEG-2 checksum (polynomial 0x04C11DB7, start 0xFFFFFFFF, no reflection, no final inversion) of files, standard input or hexadecimal digits (--hex), writes and checks lists of checksums (--tag, --check), checks data against a checksum it is given (--expect), and names the related checksums that are easily taken for it (--related: bytes reversed, BZIP2, the CRC-32 of zlib, the STM32 CRC unit)."
    "For firmware it checksums the memory that an Intel HEX or Motorola S-record file describes (--ihex, --srec), within an address range (--range) and with the gaps filled (--fill), computes what the STM32 CRC unit gives for an image (--stm32), stores the checksum into a copy of the image (--insert), and checks the checksum that a file carries in its last 4 bytes (--trailer)."
    "It checks the CRC of every table section of an MPEG transport stream (--ts) or of one section (--section), and finds which CRC-32 model, byte order and span gave the checksum of samples of data (--identify).")
set(QUILMAR_DESCRIPTION_ZH
    "${QUILMAR_TOOL} 计算文件、标准输入或十六进制数据（--hex）的 CRC-32/MPEG-2 校验码（多项式 0x04C11DB7，初值 0xFFFFFFFF，不反转，不异或输出），写出并核对校验码列表（--tag、--check），以给定的校验码核对数据（--expect），并列出容易与之混淆的相关校验码（--related：字节反序、BZIP2、zlib 的 CRC-32、STM32 的 CRC 单元）。"
    "对固件，它计算 Intel HEX 或 Motorola S-record 文件所描述的内存的校验码（--ihex、--srec），可限定地址范围（--range）并填充空隙（--fill），计算 STM32 的 CRC 单元对映像得出的值（--stm32），把校验码写入映像的副本（--insert），并核对文件最后 4 个字节中的校验码（--trailer）。"
    "它核对 MPEG 传输流中每个表分段的 CRC（--ts）或单个分段的 CRC（--section），并找出数据样本的校验码由哪个 CRC-32 模型、字节序和范围得出（--identify）。")
set(QUILMAR_CHECKER_SUMMARY_ZH "计算文件或十六进制数据的 CRC-32/MPEG-2 校验码")
set(QUILMAR_CHECKER_DESCRIPTION_ZH
    "${QUILMAR_CHECKER_NAME}${QUILMAR_CHECKER_SUMMARY_ZH}（多项式 0x04C11DB7，初值 0xFFFFFFFF，不反转，不异或输出），以大写十六进制显示；安装时可选添加资源管理器右键菜单项（CONTEXTMENU=1）。"
    "同时安装命令行工具 ${QUILMAR_TOOL}.exe。")

# Every fact that release-facts.json holds, by its name there: the variable's name without
# QUILMAR_, in lower case. A list becomes an array of its elements.
set(quilmar_release_facts
    COMPANY PRODUCT CHECKER_NAME CHECKER_PROGRAM TOOL MAINTAINER
    INSTALL_KEY ALL_FILES_KEY FILE_SHELL_KEY CONTEXT_MENU_NAME CONTEXT_MENU_KEY
    CONTEXT_MENU_ICON_VALUE CONTEXT_MENU_ICON_INDEX MENU_SWITCH CONTEXT_MENU_ARGUMENTS
    OPEN_ARGUMENTS COMMAND_KEY CLASSES_KEY LIST_EXTENSION LIST_CLASS LIST_CLASS_KEY LIST_EXTENSION_KEY
    CONTEXT_MENU_TEXT SHORTCUT_SHORT_NAME DOWNGRADE_MESSAGE_EN DOWNGRADE_MESSAGE_ZH
    SUMMARY_EN DESCRIPTION_EN DESCRIPTION_ZH CHECKER_SUMMARY_ZH CHECKER_DESCRIPTION_ZH)
# The facts the programs hold (release_facts.h).
set(quilmar_program_facts
    COMPANY CHECKER_NAME ALL_FILES_KEY FILE_SHELL_KEY CONTEXT_MENU_NAME CONTEXT_MENU_ICON_VALUE
    CONTEXT_MENU_ICON_INDEX MENU_SWITCH CONTEXT_MENU_ARGUMENTS OPEN_ARGUMENTS COMMAND_KEY
    CONTEXT_MENU_TEXT CLASSES_KEY LIST_EXTENSION LIST_CLASS)

# TEXT between double quotes, escaped as JSON and C++ both read it (no fact holds a control
# character).
function(quilmar_quoted out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

set(json "{}")
quilmar_quoted(value "${PROJECT_VERSION}")
string(JSON json SET "${json}" version "${value}")
foreach(fact IN LISTS quilmar_release_facts)
    string(TOLOWER ${fact} name)
    set(elements)
    foreach(element IN LISTS QUILMAR_${fact})
        quilmar_quoted(value "${element}")
        list(APPEND elements "${value}")
    endforeach()
    list(LENGTH QUILMAR_${fact} count)
    if(count GREATER 1)
        list(JOIN elements ", " value)
        set(value "[${value}]")
    endif()
    string(JSON json SET "${json}" ${name} "${value}")
endforeach()
# Written only when it changes, as configure_file does.
file(WRITE ${PROJECT_BINARY_DIR}/release-facts.json.new "${json}\n")
file(COPY_FILE ${PROJECT_BINARY_DIR}/release-facts.json.new ${PROJECT_BINARY_DIR}/release-facts.json
    ONLY_IF_DIFFERENT)
file(REMOVE ${PROJECT_BINARY_DIR}/release-facts.json.new)

set(defines)
foreach(fact IN LISTS quilmar_program_facts)
    quilmar_quoted(value "${QUILMAR_${fact}}")
    string(APPEND defines "#define QUILMAR_${fact} ${value}\n")
endforeach()
string(STRIP "${defines}" defines)
configure_file(${CMAKE_CURRENT_LIST_DIR}/release_facts.h.in
    ${PROJECT_BINARY_DIR}/generated/release_facts.h @ONLY)
# Headers of every layer include it, and so do the sources that include them.
include_directories(${PROJECT_BINARY_DIR}/generated)

# The installer source takes the facts as XML attribute values.
string(REPLACE "\"" "&quot;" QUILMAR_CONTEXT_MENU_ARGUMENTS_XML "${QUILMAR_CONTEXT_MENU_ARGUMENTS}")
string(REPLACE "\"" "&quot;" QUILMAR_OPEN_ARGUMENTS_XML "${QUILMAR_OPEN_ARGUMENTS}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/QuilmarCRC32.wxs
    ${PROJECT_BINARY_DIR}/release/QuilmarCRC32.wxs @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/release-readme.txt
    ${PROJECT_BINARY_DIR}/release/README.txt @ONLY)
