#pragma once

// Makes standard input deliver raw bytes. Windows would otherwise turn CR LF into LF and stop
// at the first Ctrl+Z; elsewhere there is nothing to do.
void SetStdinBinary();
