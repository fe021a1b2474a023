#pragma once

// The checksum that 标签2 shows, compared with a checksum copied from elsewhere: equal or not,
// and when not, which checksum of the same data users often mistake for it the copied one is.

// The second item of 标签2's menu: compares with the clipboard's text, read as a checksum by
// the rules of ParseExpectedChecksum with blanks around it ignored, and tells the user in a
// box. The checksums that follow from the shown one are tried first; the others need the data
// again: the remembered hex data, or the file read again as a computation reads it, with
// progress and cancel. A file that no longer gives the shown checksum is reported as changed.
void CompareWithClipboard();
