#pragma once

// The frame of a stored window: created hidden, centred, its units inside, then shown. Closing
// it is always granted and ends the message loop.

// Creates the window with this id and its units from the stored description and shows it.
// Returns false when no description has that id or the window cannot be created.
bool CreateStoredWindow(int windowId);
