#pragma once

// How the tests reach the UI Automation stand-in inside the program (uia_standin.cpp): a
// WM_GETOBJECT to the game's window with this object id has it carry out the command that
// uia-standin.command, beside it, holds. Any id that Windows gives no meaning would do.
inline constexpr long kCommandObjectId = 0x4D494E41;  // "MINA"
