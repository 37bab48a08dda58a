#pragma once

// The object ids of the WM_GETOBJECT messages that the test client (uia_client.cpp) sends to the
// game's window and that the UI Automation stand-in inside the program (uia_standin.cpp) reads.

// What a screen reader asks for first, the window's element tree: Windows' UiaRootObjectId
// (MinGW's uiautomationcoreapi.h, which has it, names a parameter "new" and is C only).
inline constexpr long kRootObjectId = -25;

// Has the stand-in carry out the command that uia-standin.command, beside it, holds. Any id that
// Windows gives no meaning would do.
inline constexpr long kCommandObjectId = 0x4D494E41;  // "MINA"
