#pragma once

#include <cstdint>
#include <string>

#include "core/crc_identify.h"
#include "core/crc_solve.h"

// What --identify prints about its findings.

// "0x04c11db7".
std::string Hex32(std::uint32_t value);
// "true" or "false".
std::string Boolean(bool value);

// A model as its catalogue name, or, outside the catalogue, its parameters as the catalogue
// writes them: "width=32 poly=0x04c11db7 init=0x00000000 refin=false refout=false
// xorout=0x00000000 check=0x89a1897f".
std::string ModelText(const CrcModel& model);

// One fitting combination, without a line break: the model, where and how the CRC is stored
// and what it covers, each part after two blanks ("CRC-32/ISO-HDLC  stored little-endian in the
// last 4 bytes  covers all other bytes but the first 2, as 16-bit words with their bytes
// swapped").
std::string FitText(const CrcFit& fit);

// The warning for a single sample: how likely it is that random data fits one of the
// combinations tried.
std::string CoincidenceWarning(std::uint64_t tried);

// A solved model in the catalogue's parameters, with its check and residue, and its name when
// the catalogue has it: "width=32 poly=0x741b8cd7 init=0x12345678 refin=false refout=false
// xorout=0x00000000 check=0x... residue=0x00000000".
std::string SolvedModelText(const CrcParameters& model);

// One solved fit, without a line break: the model, the start it leaves free if any, where the
// CRC is stored and what it covers, each part after two blanks.
std::string SolvedFitText(const SolvedFit& fit);

// The free bits of a solved fit: "" when none, "any start, each with a final XOR of its own".
std::string FreeBitsText(unsigned freeBits);

// What the samples lack, "" for nothing: "2 samples of one length give the polynomial but
// cannot tell start from final XOR: add a sample of another length".
std::string MissingText(const CrcSolution& solution);

// The warning for solved fits that random data passes with a chance worth telling, else "".
std::string SolvedCoincidenceWarning(const CrcSolution& solution);

// Where and how a layout stores its CRC ("stored little-endian in the last 4 bytes") and what it
// covers ("covers all other bytes but the first 2, as 16-bit words with their bytes swapped").
std::string WhereText(const CrcLayout& layout);
std::string CoveredText(const CrcLayout& layout);
